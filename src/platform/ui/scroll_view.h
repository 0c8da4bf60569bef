// Scroll view: drags a content rectangle inside a viewport (clip it with a RectMask on the
// viewport node), with inertia after release and an elastic pull back at the edges.
//
// Normalized positions run 0…1 per axis: 0 shows the content's left (bottom) edge, 1 its
// right (top) edge. A content smaller than the viewport is kept in place by its pivot.
// Put the scroll view on the node that should take drags (usually the viewport or its
// parent); the content's parent should be the viewport.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_layout.h"

namespace reef {

enum class ScrollMovement : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollView final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
    REEF_COMPONENT(ScrollView)
  public:
    Handle<RectLayout> content;
    Handle<RectLayout> viewport;  // this node's rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds of the pull back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1;      // wheel units to canvas units
    Signal<Vec2> onValueChanged;      // normalized position after a move

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity_ = {}; }

    Vec2 NormalizedPosition() const { return {Normalized(0), Normalized(1)}; }
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void DeclareRefs(RefVisitor& v) override { v(content, Optional(viewport), onValueChanged); }

  private:
    struct Bounds {
        Vec2 viewMin, viewMax, contentMin, contentMax;
    };
    const RectLayout* View() const;
    bool GetBounds(Bounds& b) const;  // world space; false without content or viewport
    float Normalized(int axis) const;
    void SetNormalized(int axis, float v);
    // How far the content must move to sit inside the viewport after moving by `delta`.
    Vec2 Offset(const Bounds& b, Vec2 delta) const;
    void MoveContentTo(Vec2 worldPos);
    bool Allowed(int axis) const { return axis == 0 ? horizontal : vertical; }

    Vec2 velocity_;
    Vec2 pointerStart_, contentStart_, prevPosition_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace reef
