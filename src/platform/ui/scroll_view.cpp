/*
 * Moves a content rectangle behind a view rectangle in response to drags, the wheel and its own
 * velocity. The drag and wheel handlers place the content at once; OnLateUpdate then runs the
 * coasting and the pull back while no drag is on, samples the velocity during a drag, and reports
 * a changed position to listeners. GetBounds and Offset supply the limits, and each move goes
 * through MoveContentTo. Code for both directions is shared, with axis 0 for x and 1 for y.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"

namespace reef {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped approach of `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// Resistance of a drag beyond the edge: the farther out, the less it follows.
float Rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows with `over` but stays below viewSize: in a view of 200, being 100 beyond the edge
    // gives about 43 and 400 gives about 105.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize *
           (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

const RectLayout* ScrollView::View() const {
    if (const RectLayout* v = viewport.Get()) return v;
    return RectLayout::Of(GetNode());
}

bool ScrollView::GetBounds(Bounds& b) const {
    const RectLayout* c = content.Get();
    const RectLayout* v = View();
    if (!c || !v) return false;
    Rect vr = v->WorldRect(), cr = c->WorldRect();
    b.viewMin = vr.Min();
    b.viewMax = vr.Max();
    b.contentMin = cr.Min();
    b.contentMax = cr.Max();
    // A content smaller than the view is kept in place by its pivot.
    Vec2 pivot = c->Pivot();
    for (int a = 0; a < 2; ++a) {
        float excess =
            (At(b.viewMax, a) - At(b.viewMin, a)) - (At(b.contentMax, a) - At(b.contentMin, a));
        // The missing length is added on both sides of the pivot, making the bounds as long as the
        // view. With a view of 0 to 100, content 10 to 50 and pivot 0.25, the bounds become -5 to
        // 95, and Offset asks for a move of 5.
        if (excess > 0) {
            At(b.contentMin, a) -= excess * At(pivot, a);
            At(b.contentMax, a) += excess * (1 - At(pivot, a));
        }
    }
    return true;
}

Vec2 ScrollView::Offset(const Bounds& b, Vec2 delta) const {
    Vec2 off;
    if (movement == ScrollMovement::Unrestricted) return off;
    for (int a = 0; a < 2; ++a) {
        if (!Allowed(a)) continue;
        float lo = At(b.contentMin, a) + At(delta, a), hi = At(b.contentMax, a) + At(delta, a);
        if (lo > At(b.viewMin, a))
            At(off, a) = At(b.viewMin, a) - lo;
        else if (hi < At(b.viewMax, a))
            At(off, a) = At(b.viewMax, a) - hi;
    }
    return off;
}

float ScrollView::Normalized(int a) const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float hidden =
        (At(b.contentMax, a) - At(b.contentMin, a)) - (At(b.viewMax, a) - At(b.viewMin, a));
    if (hidden <= 0.001f) return At(b.viewMin, a) > At(b.contentMin, a) + 0.001f ? 1.0f : 0.0f;
    // A view of 0 to 100 over content from -50 to 250 hides 200 units and yields 50 / 200 = 0.25.
    return (At(b.viewMin, a) - At(b.contentMin, a)) / hidden;
}

void ScrollView::SetNormalized(int a, float v) {
    Bounds b;
    if (!GetBounds(b)) return;
    float hidden =
        (At(b.contentMax, a) - At(b.contentMin, a)) - (At(b.viewMax, a) - At(b.viewMin, a));
    float wantMin = At(b.viewMin, a) - v * std::max(hidden, 0.0f);
    Vec2 pos = content->GetNode()->Position().xy();
    At(pos, a) += wantMin - At(b.contentMin, a);
    MoveContentTo(pos);
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollView::MoveContentTo(Vec2 p) {
    Node* n = content->GetNode();
    Vec3 cur = n->Position();
    if (cur.x == p.x && cur.y == p.y) return;
    n->SetPosition({p.x, p.y, cur.z});
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!content || !CanvasGroup::InteractableInHierarchy(GetNode())) return;
    dragging_ = true;
    velocity_ = {};
    // Both starts are kept so that OnDrag works from the total pointer travel; adding up single
    // steps would lose the pointer once the edge resistance shortens one.
    pointerStart_ = e.position;
    contentStart_ = content->GetNode()->Position().xy();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    Vec2 d = e.position - pointerStart_;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    Vec2 target = contentStart_ + d;
    Bounds b;
    if (!GetBounds(b)) return;
    Vec2 cur = content->GetNode()->Position().xy();
    // The bounds hold the content where it is now, so the delta is taken from the current position
    // and not from the start of the drag.
    Vec2 off = Offset(b, target - cur);
    for (int a = 0; a < 2; ++a) {
        if (At(off, a) == 0) continue;
        At(target, a) += At(off, a);  // clamped to the edge…
        // …and, elastic, beyond it with growing resistance.
        if (movement == ScrollMovement::Elastic)
            At(target, a) -= Rubber(At(off, a), At(b.viewMax, a) - At(b.viewMin, a));
    }
    MoveContentTo(target);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEvent& e) {
    if (!content || !CanvasGroup::InteractableInHierarchy(GetNode())) return;
    Vec2 d = e.scrollDelta * scrollSensitivity;
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // The wheel moves the view: rolling down (negative) brings lower content up.
    Vec2 pos = content->GetNode()->Position().xy() + Vec2{d.x, -d.y};
    Bounds b;
    // Only clamped movement is corrected here; elastic content may pass the edge and is drawn back
    // by OnLateUpdate.
    if (movement == ScrollMovement::Clamped && GetBounds(b))
        pos += Offset(b, pos - content->GetNode()->Position().xy());
    MoveContentTo(pos);
}

void ScrollView::OnLateUpdate() {
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    Bounds b;
    if (!GetBounds(b)) return;
    Vec2 pos = content->GetNode()->Position().xy();
    if (!dragging_ && dt > 0) {
        Vec2 off = Offset(b, {});
        for (int a = 0; a < 2; ++a) {
            float& v = At(velocity_, a);
            if (movement == ScrollMovement::Elastic && At(off, a) != 0) {
                float p = At(pos, a);
                At(pos, a) = SmoothDamp(p, p + At(off, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the loss depend on time and not on the frame count: at the
                // default 0.135, a speed of 1000 falls to about 967 after 1/60 second and to 135
                // after one second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(pos, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movement == ScrollMovement::Clamped) {
            Bounds nb;
            // The content is moved first so that GetBounds measures the new place; the correction
            // is then added to pos.
            MoveContentTo(pos);
            if (GetBounds(nb)) pos += Offset(nb, {});
        }
        MoveContentTo(pos);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        // At a dt of 0.02 a fifth of the newest speed is blended in, which evens out jitter;
        // holding still before the release lets the velocity fade.
        Vec2 fresh = (pos - prevPosition_) / dt;
        velocity_ = Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    Vec2 now = content->GetNode()->Position().xy();
    // Compares with the position stored by the previous update, so several moves in between, from
    // whatever caller, cause one call.
    if (hasPrev_ && !(now == prevPosition_)) onValueChanged.Invoke(NormalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
}

void ScrollView::OnDisable() {
    // OnDrag does nothing from here until a new OnBeginDrag is accepted.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace reef
