// Tree walks shared by the raycast and the draw list (internal to the UI system).
#pragma once

#include <vector>

#include "platform/ui/rect_layout.h"

namespace reef {

class Node;
class Graphic;
class CanvasGroup;
class RectMask;
struct UiDrawItem;

namespace ui_detail {

// The UI components of one node, found in one pass over its components.
struct NodeUi {
    RectLayout* rect = nullptr;
    Graphic* graphic = nullptr;  // the first enabled graphic
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;  // enabled masks only
};
NodeUi Gather(const Node& n);

// Topmost hit under `root` (the root included); collects every hit, topmost first, when
// `all` is given (and then returns nullptr).
Graphic* RaycastTree(Node& root, Vec2 p, std::vector<Graphic*>* all);
// Appends the drawable graphics of the tree in draw order.
void DrawTree(Node& root, std::vector<UiDrawItem>& out);

}  // namespace ui_detail
}  // namespace reef
