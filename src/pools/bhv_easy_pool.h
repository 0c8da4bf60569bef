// A pool of reusable copies kept as children of its own node.
//
// The template is `cloneObject` or, when unset, the pool node's first child (kept inactive).
// Idle copies are inactive children of the pool node; Get hands one out (making a new copy
// when none is idle) and Put takes it back.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace reef {
class Node;
}

class BhvEasyPool : public reef::Component {
    REEF_COMPONENT(BhvEasyPool)

  public:
    // Implemented by a component of a copy that wants to hear when it changes hands.
    class IPoolRecycle {
      public:
        virtual ~IPoolRecycle() = default;
        virtual void OnRecycleGet() = 0;  // just handed out
        virtual void OnRecyclePut() = 0;  // about to go idle
    };

    reef::Handle<reef::Node> cloneObject;         // the template copies are made from
    std::vector<reef::Handle<reef::Node>> stack;  // idle copies, last in first out
    int32_t cacheCount = 0;                       // pool node's child count after the last put
    int32_t initCacheSize = 5;                    // copies made at start

    // Sets the template (the first child when null) and makes `initCacheSize` idle copies.
    void Init(reef::Node* cloneObject, int32_t initCacheSize = 5);
    // An active copy under the pool node, placed like the template; null without a template.
    reef::Node* Get();
    // Deactivates `obj`, moves it under the pool node and keeps it for reuse.
    void Put(reef::Node* obj);
    // Puts `obj` back after `time` seconds of game time, unless this pool node is
    // deactivated or destroyed first.
    void Put(reef::Node* obj, float time);
    // Puts back every active child of the pool node.
    void PutAll();

    void OnCreate() override;
    void OnDestroy() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(cloneObject, stack); }

  private:
    // The template, taking (and deactivating) the first child when none is set.
    reef::Node* Template();
    // Makes `count` copies and puts each one.
    void Fill(int32_t count);
    reef::Routine PutLater(reef::Handle<reef::Node> obj, float time);
};
