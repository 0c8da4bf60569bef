// Emitters of items that fly to a target: each emission releases copies of a template item
// one after another from a start point, gives each a spawn motion (none, a burst round a
// circle, or a bouncing drop over a quarter circle), flies it to the target (straight, on
// a jump arc or, for FlyItem, along a curved path over the camera's height) and takes it
// back. They keep their own pool of copies (with isPool) and report each release and each
// arrival to code. UIFlyItem is for UI nodes, FlyItem for world nodes: they differ in the
// jump's height and in the curved path.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace reef {
class Node;
}

class FlyItemEmitter : public reef::Component {
  public:
    enum SpawnType : int32_t {
        Liner = 0,    // no spawn motion
        Explode = 1,  // burst round a full circle
        Drop = 2,     // bouncing drop over a quarter circle
    };
    enum MoveType : int32_t {
        Line = 0,          // straight (the "Liner" flight)
        JumpTo = 1,        // a jump arc
        JumpToByPath = 2,  // a curved path (FlyItem only)
    };
    using EmitCallback = std::function<void(reef::Node* item, int index, int count)>;
    using EndCallback = std::function<void(reef::Node* item)>;

    reef::Handle<reef::Node> cloneObject;  // the first child, hidden, when unset
    bool isPool = false;                   // keep arrived items for reuse
    int32_t initCacheSize = 5;             // made at creation when pooling
    std::vector<reef::Handle<reef::Node>> stack;  // items ready for reuse
    reef::Vec3 startPosition;   // world
    reef::Vec3 targetPosition;  // world
    reef::Handle<reef::Node> targetObject;
    int32_t emitCount = 10;  // when the caller passes 0
    float emitTime = 0.05f;  // between two items
    float duration = 1;      // flight, when the caller passes 0
    float moveDelayTime = 0.3f;
    float radiusMin = 80, radiusMax = 100;
    EmitCallback onParticleEmit;  // as each item is released
    EndCallback onActEnd;         // as each item arrives, before it is taken back
    SpawnType spawnType = Liner;
    MoveType moveType = JumpTo;

    // From the last start position to endPos; nothing unless active and enabled.
    void Emit(reef::Vec3 endPos, int32_t count, float duration);
    // From this node to targetObject (the origin without one).
    void Emit(int32_t count, float duration);
    // Also stores the callback, the count and the duration for later emissions.
    void Emit(reef::Vec3 startPos, reef::Vec3 endPos, int32_t count, float duration,
              EmitCallback callback);
    // An item: a kept one, or a new copy named like the template; active, under this node,
    // placed like the template.
    reef::Node* Get();
    // Kept for reuse with isPool, destroyed without.
    void Put(reef::Node* obj);

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(cloneObject, stack, targetObject); }

  protected:
    FlyItemEmitter() = default;
    FlyItemEmitter(const FlyItemEmitter&) = default;
    // The height of a JumpTo flight.
    virtual float JumpPower() const = 0;
    // Whether JumpToByPath flies the curved path (else it jumps).
    virtual bool HasPath() const = 0;

  private:
    reef::Routine FlyToDelay(int32_t count, float duration);
    reef::Node* MakeCopy();
    void Launch(reef::Node* item, int i, int count, float flight, reef::Vec3 ownScale);
};

class UIFlyItem final : public FlyItemEmitter {
    REEF_COMPONENT(UIFlyItem)
  protected:
    // A whole number in -300 … 299 (negative arcs downwards).
    float JumpPower() const override;
    bool HasPath() const override { return false; }
};

class FlyItem final : public FlyItemEmitter {
    REEF_COMPONENT(FlyItem)
  protected:
    // 1 … 2.5 world units.
    float JumpPower() const override;
    bool HasPath() const override { return true; }
};
