/*
 * Places box and circle triggers in world space and tests pairs of them for overlap. Enabling a
 * collider registers it with the trigger world, which calls back for its bounds; contact queries
 * are answered from that world's records, not measured afresh.
 */
#include "platform/fx/physics2d/trigger_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/fx/physics2d/trigger_world.h"

namespace reef {

bool TriggerBoundsOverlap(const TriggerBounds& a, const TriggerBounds& b) {
    if (a.min.x >= b.max.x || b.min.x >= a.max.x || a.min.y >= b.max.y || b.min.y >= a.max.y)
        return false;
    const bool ca = a.shape == TriggerShape::Circle, cb = b.shape == TriggerShape::Circle;
    if (!ca && !cb) return true;
    if (ca && cb) {
        Vec2 d = a.center - b.center;
        float r = a.radius + b.radius;
        // Compares squared distances to avoid a root. Radii 2 and 3 with centres 5 apart give 25 <
        // 25, so touching circles do not count.
        return d.Dot(d) < r * r;
    }
    const TriggerBounds& box = ca ? b : a;
    const TriggerBounds& circle = ca ? a : b;
    // The box point closest to the circle's centre; a centre inside the box is its own nearest
    // point, at distance 0.
    Vec2 nearest{std::clamp(circle.center.x, box.min.x, box.max.x),
                 std::clamp(circle.center.y, box.min.y, box.max.y)};
    Vec2 d = circle.center - nearest;
    return d.Dot(d) < circle.radius * circle.radius;
}

bool TriggerCollider2D::IsTouching(const TriggerCollider2D& other) const {
    auto* e = Engine::CurrentOrNull();
    auto* w = e ? e->FindService<TriggerWorld>() : nullptr;
    // Without an engine or a trigger world nothing touches.
    return w && w->AreTouching(*this, other);
}

int TriggerCollider2D::ContactCount() const {
    auto* e = Engine::CurrentOrNull();
    auto* w = e ? e->FindService<TriggerWorld>() : nullptr;
    return w ? w->ContactCount(*this) : 0;
}

void TriggerCollider2D::OnEnable() {
    if (auto* e = Engine::CurrentOrNull()) e->Service<TriggerWorld>().Add(*this);
}

void TriggerCollider2D::OnDisable() {
    auto* e = Engine::CurrentOrNull();
    if (auto* w = e ? e->FindService<TriggerWorld>() : nullptr) w->Remove(*this);
}

// Harmless after a disable, since Remove ignores an unregistered collider.
void TriggerCollider2D::OnDestroy() { OnDisable(); }

TriggerBounds BoxTrigger2D::ComputeBounds() const {
    TriggerBounds b;
    b.shape = TriggerShape::Box;
    const Mat4 m = GetNode()->LocalToWorld();
    const Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}};
    // All four corners are needed, as rotation or a negative scale can make any of them the
    // extreme: a 100 by 100 box turned 45 degrees becomes about 141 wide.
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.MultiplyPoint(Vec3(offset + corners[i])).xy();
        if (i == 0) {
            b.min = b.max = p;
        } else {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    }
    b.center = (b.min + b.max) * 0.5f;
    return b;
}

TriggerBounds CircleTrigger2D::ComputeBounds() const {
    TriggerBounds b;
    b.shape = TriggerShape::Circle;
    const Node* n = GetNode();
    b.center = n->TransformPoint(Vec3(offset)).xy();
    const Vec3 s = n->LossyScale();
    b.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    b.min = b.center - Vec2{b.radius, b.radius};
    b.max = b.center + Vec2{b.radius, b.radius};
    return b;
}

}  // namespace reef
