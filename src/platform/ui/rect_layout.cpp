/*
 * Derives each rectangle's size and anchor reference point from its parent's rectangle and keeps
 * the node's local position in step. Sync brings the ancestors up to date first, SyncWithParent
 * compares the cached parent id and version, and Refresh recomputes on a mismatch. Setters of
 * anchors, pivot and size delta sync, change the value, mark the cache dirty and sync again,
 * directly or through a later call. SyncTree does the same work downwards for a whole subtree.
 */
#include "platform/ui/rect_layout.h"

#include <algorithm>

#include "platform/core/node.h"

namespace reef {
namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Versions are unique across rectangles so that a new parent never matches an old number.
uint32_t NextVersion() {
    static uint32_t counter = 0;
    // Zero is skipped on wrap-around because it stands for "never synced" and for "no parent
    // rectangle".
    if (++counter == 0) counter = 1;
    return counter;
}

}  // namespace

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet would give a negative width: spans 0 to 10 and 20 to 30 yield x0
    // = 20, x1 = 10, clamped to width 0 at 20.
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::Bounding(const Vec2* p, int count) {
    if (count <= 0) return {};
    Vec2 lo = p[0], hi = p[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, p[i].x), std::min(lo.y, p[i].y)};
        hi = {std::max(hi.x, p[i].x), std::max(hi.y, p[i].y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectLayout* RectLayout::Of(const Node* node) {
    // Drawing and layout ask this for every node, every frame.
    return static_cast<RectLayout*>(UiComponent::FirstOn(node, UiRole::Rect));
}

RectLayout* RectLayout::GetOrAdd(Node* node) {
    if (auto* r = Of(node)) return r;
    return node->AddComponent<RectLayout>();
}

// Recurses to the top before comparing, since a parent's version is only meaningful once that
// parent is current. Under a plain node pr stays null, so this rectangle is placed as if its
// parent had zero size.
void RectLayout::Sync() const {
    Node* n = GetNode();
    if (!n) return;
    const RectLayout* pr = nullptr;
    if (Node* p = n->Parent()) {
        pr = Of(p);
        if (pr) {
            pr->Sync();
        } else {
            // A plain node in between: the rectangles above it still move it.
            for (Node* a = p->Parent(); a; a = a->Parent())
                if (auto* r = Of(a)) {
                    r->Sync();
                    break;
                }
        }
    }
    SyncWithParent(pr);
}

void RectLayout::SyncWithParent(const RectLayout* pr) const {
    Node* n = GetNode();
    if (!n) return;
    Node* p = n->Parent();
    ObjectId pid = p ? p->Id() : ObjectId{};
    uint32_t pv = pr ? pr->cache_.version : 0;
    // The parent id is compared as well as the version, because two parents without a rectangle
    // both give version 0.
    if (cache_.synced && !cache_.dirty && pid == cache_.parent && pv == cache_.parentVersion)
        return;
    Refresh(pr, pid);
}

// Works in the parent's space, whose origin is the parent's pivot. For a 400x300 parent with pivot
// (0.5, 0.5), anchors (0,0)-(1,0), size delta (-20, 40) and own pivot (0.5, 0.5): pmin is (-200,
// -150), span (400, 0), size (380, 40) and ref (0, -150).
void RectLayout::Refresh(const RectLayout* pr, ObjectId pid) const {
    Node* n = GetNode();
    Vec2 psize = pr ? pr->cache_.size : Vec2{};
    Vec2 pmin = pr ? -Mul(pr->pivot_, psize) : Vec2{};
    Vec2 span = Mul(psize, anchorMax_ - anchorMin_);
    Vec2 size = span + sizeDelta_;
    Vec2 ref = pmin + Mul(psize, anchorMin_) + Mul(span, pivot_);
    // Same parent (or a fresh copy): the anchored position is kept, so the node moves with
    // its reference point. A new parent: the node stays where it is (the caller of
    // SetParent chose the local position).
    bool keep = (cache_.synced && pid == cache_.parent) || cache_.copied;
    // The anchored position is local position minus reference, so moving both by the same amount
    // leaves it unchanged. z is not touched.
    if (keep && !(ref == cache_.reference)) {
        Vec3 lp = n->LocalPosition();
        lp.x += ref.x - cache_.reference.x;
        lp.y += ref.y - cache_.reference.y;
        n->SetLocalPosition(lp);
    }
    // Must be worked out before the cache is overwritten. A reference point that merely moved
    // gives no new version, as children depend only on this rectangle's size and pivot.
    bool changed = !cache_.synced || cache_.dirty || !(size == cache_.size);
    cache_.reference = ref;
    cache_.size = size;
    cache_.parent = pid;
    cache_.parentVersion = pr ? pr->cache_.version : 0;
    cache_.synced = true;
    cache_.dirty = false;
    cache_.copied = false;
    if (changed) cache_.version = NextVersion();
}

void RectLayout::SyncTree(Node& root) {
    struct Walk {
        static void Visit(Node& n, const RectLayout* parentRect) {
            // An inactive subtree is left stale here; its getters still sync it on demand.
            if (!n.ActiveInHierarchy()) return;
            const RectLayout* rl = Of(&n);
            if (rl) rl->SyncWithParent(parentRect);
            for (auto& c : n.Children()) Visit(*c, rl);
        }
    };
    const RectLayout* rl = Of(&root);
    // Only the root climbs its ancestors. Below it each rectangle is checked once against a parent
    // just visited, which avoids repeated walks up the chain.
    if (rl) rl->Sync();
    for (auto& c : root.Children()) Walk::Visit(*c, rl);
}

void RectLayout::SetAnchors(Vec2 min, Vec2 max) {
    if (!(min == anchorMin_) || !(max == anchorMax_)) ++s_edits;
    // Settles a first sync or a new parent with the old anchors. Otherwise the sync below would
    // treat the node as newly placed and leave its local position alone instead of moving it with
    // the reference point.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    cache_.dirty = true;
    Sync();
}

void RectLayout::SetPivot(Vec2 p) {
    if (!(p == pivot_)) ++s_edits;
    Sync();
    pivot_ = p;
    cache_.dirty = true;
    Sync();
}

Vec2 RectLayout::AnchoredPosition() const {
    Sync();
    Node* n = GetNode();
    if (!n) return {};
    return n->LocalPosition().xy() - cache_.reference;
}

void RectLayout::SetAnchoredPosition(Vec2 p) {
    Sync();
    Node* n = GetNode();
    if (!n) return;
    Vec3 lp = n->LocalPosition();
    n->SetLocalPosition({cache_.reference.x + p.x, cache_.reference.y + p.y, lp.z});
}

void RectLayout::SetSizeDelta(Vec2 s) {
    if (!(s == sizeDelta_)) ++s_edits;
    Sync();
    sizeDelta_ = s;
    cache_.dirty = true;
    Sync();
}

Vec2 RectLayout::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectLayout::OffsetMax() const {
    return AnchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

// The size delta shrinks by the corner's movement and the pivot takes its share. With size delta
// 100, pivot 0.5 and position 0, moving the lower offset from -50 to -30 gives size delta 80 and
// position 10, so the upper offset stays at 50.
void RectLayout::SetOffsetMin(Vec2 o) {
    Vec2 ap = AnchoredPosition();
    Vec2 d = o - (ap - Mul(sizeDelta_, pivot_));
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition(ap + Mul(d, Vec2{1, 1} - pivot_));
}

void RectLayout::SetOffsetMax(Vec2 o) {
    Vec2 ap = AnchoredPosition();
    Vec2 d = o - (ap + Mul(sizeDelta_, Vec2{1, 1} - pivot_));
    SetSizeDelta(sizeDelta_ + d);
    // The lower corner stays put because the pivot moves by its own fraction of the growth.
    SetAnchoredPosition(ap + Mul(d, pivot_));
}

void RectLayout::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    if (!(anchor == anchorMin_) || !(anchor == anchorMax_) || !(anchor == pivot_) || !(size == sizeDelta_)) ++s_edits;
    Sync();
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    sizeDelta_ = size;
    cache_.dirty = true;
    // Syncs the dirty cache first, so the position is applied to the new reference point.
    SetAnchoredPosition(position);
}

void RectLayout::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    // Comes first, since both offsets are measured from the anchors. Offsets (10, 10) and (-10,
    // -10) then end in a size delta of (-20, -20).
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

Vec2 RectLayout::Size() const {
    Sync();
    return cache_.size;
}

void RectLayout::SetSize(Vec2 size) {
    Sync();
    // Size minus size delta is the anchored span. Stretched over a 400 wide parent, a width of 300
    // needs a size delta of -100.
    SetSizeDelta(size - (cache_.size - sizeDelta_));
}

Rect RectLayout::CachedLocalRect() const {
    Vec2 s = cache_.size;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectLayout::LocalRect() const {
    Sync();
    return CachedLocalRect();
}

void RectLayout::WorldCorners(Vec3 out[4]) const {
    Rect r = LocalRect();
    Node* n = GetNode();
    Mat4 m = n ? n->LocalToWorld() : Mat4{};
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

// For a rotated rectangle this box is larger than the rectangle itself.
Rect RectLayout::WorldRect() const {
    Vec3 c[4];
    WorldCorners(c);
    Vec2 p[4] = {c[0].xy(), c[1].xy(), c[2].xy(), c[3].xy()};
    return Rect::Bounding(p, 4);
}

Vec2 RectLayout::WorldToLocal(Vec2 world) const {
    Sync();
    Node* n = GetNode();
    return n ? n->InverseTransformPoint({world.x, world.y, 0}).xy() : world;
}

// Tested in the node's own space, so rotation is respected, unlike a test against WorldRect.
// Points on the edge count as inside.
bool RectLayout::ContainsWorldPoint(Vec2 world) const {
    return LocalRect().Contains(WorldToLocal(world));
}

}  // namespace reef
