/*
 * Ties a graphic to its node's rectangle for hit tests and sets the raycast flag across a subtree.
 */
#include "platform/ui/graphic.h"

#include <vector>

#include "platform/core/node.h"
#include "platform/ui/rect_layout.h"

namespace reef {

RectLayout* Graphic::Layout() const { return RectLayout::Of(GetNode()); }

bool Graphic::HitLocal(Vec2 local) const {
    const RectLayout* r = Layout();
    // A node without a rectangle is never hit.
    return r && r->CachedLocalRect().Contains(local);
}

void Graphic::SetRaycastTargets(Node& root, bool on, bool includeInactive) {
    std::vector<Graphic*> list;
    root.GetComponentsInChildren<Graphic>(list, includeInactive);
    for (Graphic* g : list) g->SetRaycastTarget(on);
}

}  // namespace reef
