/*
 * Turns pointer movement and the shared drag state of UIDragable into callbacks for whoever owns
 * the area. Enter, exit and drop are filtered by the source's tag, while the start and end of a
 * drag are passed on whatever the tag. The drop itself is not detected here: UIDragable calls
 * OnAreaDrop when it ends over this node.
 */
#include "main_screen/ui_drop_area.h"

#include <algorithm>

#include "main_screen/ui_dragable.h"
#include "platform/ui/graphic.h"

bool UIDropArea::ContainsDragTag(std::string_view tag) const {
    return dragTags.empty() || std::find(dragTags.begin(), dragTags.end(), tag) != dragTags.end();
}

bool UIDropArea::CheckSourceCanDrag(reef::Node* source) const {
    if (!source) return false;
    auto* drag = source->GetComponent<UIDragable>();
    return drag && ContainsDragTag(drag->dragTag);
}

void UIDropArea::OnAreaEnter(reef::Node* source) {
    if (CheckSourceCanDrag(source) && onAreaOverlap) onAreaOverlap(GetNode(), source, true);
}

void UIDropArea::OnAreaExit(reef::Node* source) {
    if (CheckSourceCanDrag(source) && onAreaOverlap) onAreaOverlap(GetNode(), source, false);
}

void UIDropArea::OnAreaDrop(reef::Node* source) {
    if (!CheckSourceCanDrag(source)) return;
    // The overlap ends before the drop is reported, so a hover look is gone by the time the drop
    // changes anything.
    if (isInArea) OnAreaExit(source);
    if (onAreaDrop) onAreaDrop(source);
}

void UIDropArea::OnAnyDragStart(reef::Node* source) {
    if (onAnyDrag) onAnyDrag(source, true);
}

void UIDropArea::OnAnyDragEnd(reef::Node* source) {
    if (onAnyDrag) onAnyDrag(source, false);
}

void UIDropArea::OnStart() {
    // Only the area's own graphic is hit by the pointer, not the parts inside it.
    for (const auto& child : GetNode()->Children()) reef::Graphic::SetRaycastTargets(*child, false, true);
}

void UIDropArea::OnUpdate() {
    // Acts only when the flag differs from the last one seen, which gives one call per change
    // instead of one per frame.
    if (UIDragable::IsAnyDragging == isAnyObjDragging) return;
    isAnyObjDragging = UIDragable::IsAnyDragging;
    if (reef::Node* source = UIDragable::CurrentDragSource.Get()) {
        if (isAnyObjDragging)
            OnAnyDragStart(source);
        else
            OnAnyDragEnd(source);
    }
}

void UIDropArea::OnPointerEnter(const reef::PointerEvent&) {
    if (!UIDragable::IsAnyDragging) return;
    OnAreaEnter(UIDragable::CurrentDragSource.Get());
    // Follows the pointer and not the tag check, so OnAreaExit tests the tag again.
    isInArea = true;
}

void UIDropArea::OnPointerExit(const reef::PointerEvent&) {
    if (!UIDragable::IsAnyDragging) return;
    OnAreaExit(UIDragable::CurrentDragSource.Get());
    isInArea = false;
}
