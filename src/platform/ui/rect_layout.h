// Rect layout: the rectangle of a UI node, placed within its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0…1, origin lower left). When both
// anchors of an axis are equal the rectangle has a fixed size (sizeDelta) on that axis;
// when they differ it stretches with the parent, sizeDelta then being the difference to
// the anchored span. The pivot (fraction of the own rectangle) is the node's origin; the
// anchored position is the pivot's offset from the anchor reference point (the point of
// the anchor span at the pivot's fraction).
//
// The node's local position stays the one truth for the transform, so tweens and code
// that move the node directly keep working: the anchored position is read back from it.
// When the parent's rectangle changes (or the anchors or pivot change), the local position
// follows so that the anchored position stays the same. Updates are lazy and cheap: every
// getter brings the rectangle up to date with its parent by comparing version counters,
// and the UI system syncs every canvas once a frame before raycasts.
//
// A node without a RectLayout counts as a zero-size rectangle at its origin.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/ui/ui_component.h"

namespace reef {

class Node;

// An axis-aligned rectangle: (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
    // The overlap of two rectangles (zero size when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b);
    // The smallest rectangle holding every point.
    static Rect Bounding(const Vec2* points, int count);
};

class RectLayout final : public UiComponent {
    REEF_COMPONENT(RectLayout)
  public:
    UiRole Role() const override { return UiRole::Rect; }

    // This node's rectangle, or nullptr.
    static RectLayout* Of(const Node* node);
    // This node's rectangle, added when missing.
    static RectLayout* GetOrAdd(Node* node);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }
    void SetAnchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }
    // Keeps the anchored position and sizeDelta; the rectangle moves with the anchors.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    // Keeps the anchored position: the rectangle moves around the node's origin.
    void SetPivot(Vec2 p);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    // Lower-left corner relative to the lower-left anchor, upper-right corner relative to the
    // upper-right anchor. Setting one keeps the other corner in place.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 o);
    void SetOffsetMax(Vec2 o);
    // Shortcut for a fixed-size rectangle: both anchors and the pivot at `anchor`, sized `size`,
    // the pivot placed `position` from the anchor.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Stretch over the parent: anchors (0,0)-(1,1), the given corner offsets.
    void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

    // Width and height of the rectangle.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(Vec2 size);
    void SetWidth(float w) { SetSize({w, Size().y}); }
    void SetHeight(float h) { SetSize({Size().x, h}); }

    // The rectangle in the node's own space (its origin is the pivot).
    Rect LocalRect() const;
    // World corners: lower left, upper left, upper right, lower right.
    void WorldCorners(Vec3 out[4]) const;
    // Bounding box of the world corners.
    Rect WorldRect() const;
    // A world point in the node's own space (z dropped).
    Vec2 WorldToLocal(Vec2 world) const;
    bool ContainsWorldPoint(Vec2 world) const;

    // Brings the placement up to date with the parent chain. Getters call it; cheap when
    // nothing changed.
    void Sync() const;
    // Same, when the parent rectangle `parent` (nullptr: none) is known to be up to date.
    void SyncWithParent(const RectLayout* parent) const;
    // Syncs every rectangle of a subtree, parents first.
    static void SyncTree(Node& root);
    // Grows whenever some rectangle's anchors, pivot or sizeDelta change (on this thread);
    // with Node::TreeVersion() it tells when a tree synced before needs no new sync.
    static uint64_t EditCount() { return s_edits; }
    // Changes whenever this rectangle's size or pivot changes (children compare it).
    uint32_t Version() const { return cache_.version; }
    // The size as of the last sync, without syncing (for walks that synced already).
    Vec2 CachedSize() const { return cache_.size; }
    Rect CachedLocalRect() const;

  private:
    // Placement derived from the parent, refreshed by Sync.
    struct Cache {
        Cache() = default;
        // A copy made with a template copy keeps its anchored position under its new parent.
        Cache(const Cache& o) : reference(o.reference), size(o.size), copied(o.synced) {}
        Cache& operator=(const Cache&) = default;
        Vec2 reference;   // anchor reference point in the parent's space
        Vec2 size;        // width and height
        ObjectId parent;  // parent node at the last sync
        uint32_t parentVersion = 0;
        uint32_t version = 0;  // 0 until the first sync
        bool synced = false;
        bool dirty = false;   // own anchors, pivot or sizeDelta changed
        bool copied = false;  // made by a template copy, not synced under its parent yet
    };
    void Refresh(const RectLayout* parent, ObjectId parentId) const;
    static inline thread_local uint64_t s_edits = 0;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Cache cache_;
};

}  // namespace reef
