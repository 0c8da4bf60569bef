/*
 * Walks a UI tree from a root node, either to find the graphics under a point or to list what to
 * draw. Both walks gather a node's UI components in one pass, sync its rectangle against the
 * already synced parent, and pass the world matrix and clip down by value or const reference, so
 * siblings do not affect each other. Drawing takes a parent before its children; raycasting goes
 * the opposite way to meet the topmost graphic first.
 */
#include "platform/ui/ui_walk.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_system.h"

namespace reef::ui_detail {
namespace {

// World bounding box of a synced rectangle under `world`.
Rect WorldBox(const RectLayout& r, const Mat4& world) {
    Rect l = r.CachedLocalRect();
    // All four corners are needed because a rotated rectangle's box is not given by two opposite
    // ones.
    Vec2 p[4] = {world.MultiplyPoint({l.x, l.y, 0}).xy(),
                 world.MultiplyPoint({l.x, l.y + l.height, 0}).xy(),
                 world.MultiplyPoint({l.x + l.width, l.y + l.height, 0}).xy(),
                 world.MultiplyPoint({l.x + l.width, l.y, 0}).xy()};
    return Rect::Bounding(p, 4);
}

// The node's local matrix; most UI nodes are unrotated, which skips the trigonometry.
Mat4 LocalMatrix(const Node& n) {
    // The short path writes only scale and translation; the other cells keep Mat4's default, which
    // is right only without rotation.
    if (!(n.LocalEuler() == Vec3{})) return n.LocalMatrix();
    Mat4 m;
    Vec3 s = n.LocalScale(), t = n.LocalPosition();
    m.m[0] = s.x;
    m.m[5] = s.y;
    m.m[10] = s.z;
    m.m[12] = t.x;
    m.m[13] = t.y;
    m.m[14] = t.z;
    return m;
}

// While `on` is false there is no enclosing mask and `rect` means nothing.
struct Clip {
    bool on = false;
    Rect rect;
};

// A mask narrows what its children show, not the node's own graphic. Nested masks intersect: x 0
// to 100 with x 50 to 150 leaves 50 to 100. A rotated mask clips to its bounding box.
Clip ChildClip(const NodeUi& ui, const Mat4& world, const Clip& clip) {
    if (!ui.mask || !ui.rect) return clip;
    Rect box = WorldBox(*ui.rect, world);
    return {true, clip.on ? Rect::Intersect(clip.rect, box) : box};
}

// With `all` null, the first hit ends the walk and is returned. Otherwise hits are appended and
// null is returned, which keeps the loops in the callers going.
Graphic* RayNode(Node& n, const RectLayout* parentRect, const Mat4& parentWorld, const Clip& clip,
                 Vec2 p, std::vector<Graphic*>* all) {
    if (!n.ActiveSelf()) return nullptr;
    NodeUi ui = Gather(n);
    if (ui.rect) ui.rect->SyncWithParent(parentRect);
    // A group that does not block raycasts removes its whole subtree from the search.
    if (ui.group && !ui.group->BlocksRaycasts()) return nullptr;
    Mat4 world = parentWorld * LocalMatrix(n);
    Clip inner = ChildClip(ui, world, clip);
    // Children outside their clip are skipped together, but the node itself is still tested below
    // against the outer clip.
    if (!inner.on || inner.rect.Contains(p)) {
        const auto& kids = n.Children();
        // The last child is drawn on top, so it is asked first, and all children come before the
        // node's own graphic.
        for (size_t i = kids.size(); i-- > 0;)
            if (Graphic* g = RayNode(*kids[i], ui.rect, world, inner, p, all)) return g;
    }
    Graphic* g = ui.graphic;
    if (!g || !g->RaycastTarget() || (clip.on && !clip.rect.Contains(p))) return nullptr;
    // A node scaled to nothing on an axis covers no area (and has no inverse).
    if (std::fabs(world.m[0] * world.m[5] - world.m[1] * world.m[4]) < 1e-12f) return nullptr;
    // The point is taken into the node's own space, so rotated and scaled graphics are tested in
    // plain local coordinates.
    if (!g->HitLocal(world.AffineInverse().MultiplyPoint({p.x, p.y, 0}).xy())) return nullptr;
    if (!all) return g;
    all->push_back(g);
    return nullptr;
}

void DrawNode(Node& n, const RectLayout* parentRect, const Mat4& parentWorld, float alpha,
              const Clip& clip, std::vector<UiDrawItem>& out) {
    if (!n.ActiveSelf()) return;
    NodeUi ui = Gather(n);
    if (ui.rect) ui.rect->SyncWithParent(parentRect);
    if (ui.group)
        alpha = ui.group->IgnoreParentGroups() ? ui.group->Alpha() : alpha * ui.group->Alpha();
    if (alpha <= 0) return;  // nothing below can show
    Mat4 world = parentWorld * LocalMatrix(n);
    // An empty clip drops only this node's item; the walk still goes on to the children.
    if (ui.graphic && ui.rect && !(clip.on && (clip.rect.width <= 0 || clip.rect.height <= 0))) {
        Color c = ui.graphic->GetColor() * ui.graphic->Tint();
        c.a *= alpha;
        if (c.a > 0) {
            UiDrawItem& item = out.emplace_back();
            item.graphic = ui.graphic;
            item.world = world;
            Rect l = ui.rect->CachedLocalRect();
            item.corners[0] = world.MultiplyPoint({l.x, l.y, 0});
            item.corners[1] = world.MultiplyPoint({l.x, l.y + l.height, 0});
            item.corners[2] = world.MultiplyPoint({l.x + l.width, l.y + l.height, 0});
            item.corners[3] = world.MultiplyPoint({l.x + l.width, l.y, 0});
            item.color = c;
            item.clipped = clip.on;
            item.clip = clip.rect;
            if (clip.on) {  // wholly outside its masks: nothing to draw
                Vec2 p[4] = {item.corners[0].xy(), item.corners[1].xy(), item.corners[2].xy(),
                             item.corners[3].xy()};
                Rect meet = Rect::Intersect(Rect::Bounding(p, 4), clip.rect);
                // Merely touching the clip's edge gives zero width or height and counts as
                // outside. `item` must not be used after this.
                if (meet.width <= 0 || meet.height <= 0) out.pop_back();
            }
        }
    }
    Clip inner = ChildClip(ui, world, clip);
    for (auto& k : n.Children()) DrawNode(*k, ui.rect, world, alpha, inner, out);
}

Mat4 ParentWorld(const Node& n) { return n.Parent() ? n.Parent()->LocalToWorld() : Mat4{}; }

}  // namespace

// The first component of each role wins. Graphics, groups and masks must be enabled, so a disabled
// one makes way for a later one; a rectangle is taken either way, since children are laid out
// against it.
NodeUi Gather(const Node& n) {
    NodeUi ui;
    for (int i = 0, count = n.ComponentCount(); i < count; ++i) {
        auto* u = UiComponent::Of(n.ComponentAt(i));
        if (!u) continue;
        switch (u->Role()) {
            case UiRole::Rect:
                if (!ui.rect) ui.rect = static_cast<RectLayout*>(u);
                break;
            case UiRole::Graphic:
                if (!ui.graphic && u->Enabled()) ui.graphic = static_cast<Graphic*>(u);
                break;
            case UiRole::Group:
                if (!ui.group && u->Enabled()) ui.group = static_cast<CanvasGroup*>(u);
                break;
            case UiRole::Mask:
                if (!ui.mask && u->Enabled()) ui.mask = static_cast<RectMask*>(u);
                break;
            case UiRole::Canvas:
                break;
        }
    }
    return ui;
}

Graphic* RaycastTree(Node& root, Vec2 p, std::vector<Graphic*>* all) {
    // RayNode looks only at each node's own active flag, so the ancestors above the root are
    // checked here, once.
    if (!root.ActiveInHierarchy()) return nullptr;
    RectLayout* r = RectLayout::Of(&root);
    if (r) r->Sync();
    const RectLayout* parentRect = root.Parent() ? RectLayout::Of(root.Parent()) : nullptr;
    return RayNode(root, parentRect, ParentWorld(root), Clip{}, p, all);
}

void DrawTree(Node& root, std::vector<UiDrawItem>& out) {
    if (!root.ActiveInHierarchy()) return;
    RectLayout* r = RectLayout::Of(&root);
    if (r) r->Sync();
    const RectLayout* parentRect = root.Parent() ? RectLayout::Of(root.Parent()) : nullptr;
    // The walk starts at the root, so the alpha of groups above it has to be brought in here.
    DrawNode(root, parentRect, ParentWorld(root), CanvasGroup::AlphaInHierarchy(root.Parent()),
             Clip{}, out);
}

}  // namespace reef::ui_detail
