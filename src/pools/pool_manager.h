// General object pools: reusable copies of templates, handed out and taken back instead
// of being made and destroyed each time.
//
// Each template gets a Pool named after its resource path (see reef::Prefabs) or after the
// template; idle copies are inactive children of the pool's own node "<name>Pool" under
// the manager, which sits far outside any view and survives scene changes. Every copy
// carries a PoolObject naming its pool. A pool keeps at least one idle copy and grows by
// cloning its most recent idle copy: one at a time (INCREMENT) or by as many copies as it
// has out and idle together (DOUBLE).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class Node;
}

namespace BrinUtils {

enum class PoolInflationType : int32_t {
    INCREMENT = 0,  // one more copy when it runs low
    DOUBLE = 1,     // as many more as are idle and in use together
};

// Marks a pooled copy with the pool it belongs to.
class PoolObject : public reef::Component {
    REEF_COMPONENT(PoolObject)
  public:
    std::string poolName;
    bool isPooled = false;  // sitting idle in its pool
};

class Pool {
  public:
    // A pool of copies of `tmpl` whose node hangs under `rootPoolObj`. Without a template
    // the pool stays empty and hands out nothing. It starts with max(initialCount, 1)
    // idle copies.
    Pool(std::string poolName, const reef::Node* tmpl, reef::Node* rootPoolObj,
         int32_t initialCount, PoolInflationType type);

    // An idle copy (activated when `autoActive`), growing the pool first when fewer than
    // two are idle; null when there is nothing to clone from.
    reef::Node* Get(bool autoActive = true);
    // Takes a copy back. A copy of another pool is refused with an error. Counts the copy
    // out of use even when it was idle already (then it is not stacked twice).
    void Put(PoolObject* po);

    std::vector<reef::Handle<PoolObject>> availableObjStack;  // idle copies, last in first out
    reef::Handle<reef::Node> rootObj;                          // "<poolName>Pool"
    PoolInflationType inflationType = PoolInflationType::DOUBLE;
    std::string poolName;
    int32_t objectsInUse = 0;  // handed out and not put back; negative after extra puts

  private:
    void Add(PoolObject* po);
    // Clones the most recent idle copy `initialCount` times.
    void Fill(int32_t initialCount);
    // The most recent idle copy still alive (dead ones are dropped), or null.
    PoolObject* Top();
};

class PoolManager : public reef::Component {
    REEF_COMPONENT_NOCOPY(PoolManager)
  public:
    // The manager, made on first use on its node "[PoolManager]".
    static PoolManager* Instance();
    static inline reef::Handle<PoolManager> mInstance;

    std::unordered_map<std::string, std::unique_ptr<Pool>> poolDict;

    // A pool for the template registered under a resource path, named after the path.
    // Nothing when a pool of that name exists; logged when no template is found.
    void InitPool(std::string_view loadPath, int32_t size,
                  PoolInflationType type = PoolInflationType::DOUBLE);
    // A pool for a template given directly, named after the template.
    void InitPool(const reef::Node* tmpl, int32_t size,
                  PoolInflationType type = PoolInflationType::DOUBLE);
    // A copy from the named pool, or null. With autoCreate > 0 a missing pool is made
    // first from the resource path of that name (growing one at a time).
    reef::Node* GetFromPool(std::string_view poolName, bool autoActive = true,
                            int32_t autoCreate = 0);
    // Gives a copy back to its pool; nothing for a node that is not pooled.
    void PutToPool(reef::Node* go);
    // The named pool, or null.
    Pool* Find(std::string_view poolName) const;

    void OnDestroy() override;

  private:
    void Store(std::string name, const reef::Node* tmpl, int32_t size, PoolInflationType type);
};

}  // namespace BrinUtils
