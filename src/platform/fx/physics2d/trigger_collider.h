// 2D trigger colliders: boxes and circles on nodes that report when they start to overlap.
//
// Sizes are in node-local units and follow the node's world transform (position and lossy
// scale). A rotated box is treated as the axis-aligned box around its rotated corners, which
// is exact for the unrotated UI nodes the game uses and slightly generous otherwise.
// When two triggers on different nodes start to overlap, every enabled component of each
// node gets OnTriggerContact(other node) and each collider's onEnter fires, once per overlap
// start. A collider that is disabled, deactivated or destroyed forgets its contacts, so
// overlapping again after it comes back counts as a new start.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"

namespace reef {

class Node;

enum class TriggerShape { Box, Circle };

// Where a collider is this frame, in world units.
struct TriggerBounds {
    Vec2 min, max;     // axis-aligned box around the shape
    Vec2 center;       // circle centre (box centre for boxes)
    float radius = 0;  // circles only
    TriggerShape shape = TriggerShape::Box;
};

// True when the two shapes overlap (touching edges do not count).
bool TriggerBoundsOverlap(const TriggerBounds& a, const TriggerBounds& b);

class TriggerCollider2D : public Component {
public:
    Vec2 offset;            // centre of the shape in node-local units
    Signal<Node&> onEnter;  // another trigger started to overlap this one (its node)

    virtual TriggerShape Shape() const = 0;
    // The shape placed by the node's current world transform.
    virtual TriggerBounds ComputeBounds() const = 0;
    // Whether the last trigger step found this collider overlapping `other`.
    bool IsTouching(const TriggerCollider2D& other) const;
    // Number of overlaps found by the last trigger step.
    int ContactCount() const;
    // Registered with the trigger world (enabled and its node active).
    bool IsRegistered() const { return serial_ != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DeclareRefs(RefVisitor& v) override { v(onEnter); }

protected:
    TriggerCollider2D() = default;
    // A copy starts unregistered; the engine registers it when it is enabled.
    TriggerCollider2D(const TriggerCollider2D& o)
        : Component(o), offset(o.offset), onEnter(o.onEnter) {}

private:
    friend class TriggerWorld;
    uint32_t serial_ = 0;  // registration number in the trigger world; 0: not registered
    int proxy_ = -1;       // index of its entry in the trigger world
};

class BoxTrigger2D final : public TriggerCollider2D {
    REEF_COMPONENT(BoxTrigger2D)
public:
    Vec2 size{100, 100};  // width and height in node-local units

    BoxTrigger2D() = default;
    BoxTrigger2D(const BoxTrigger2D&) = default;
    TriggerShape Shape() const override { return TriggerShape::Box; }
    TriggerBounds ComputeBounds() const override;
};

class CircleTrigger2D final : public TriggerCollider2D {
    REEF_COMPONENT(CircleTrigger2D)
public:
    float radius = 50;  // node-local units, scaled by the larger of the node's x and y scale

    CircleTrigger2D() = default;
    CircleTrigger2D(const CircleTrigger2D&) = default;
    TriggerShape Shape() const override { return TriggerShape::Circle; }
    TriggerBounds ComputeBounds() const override;
};

}  // namespace reef
