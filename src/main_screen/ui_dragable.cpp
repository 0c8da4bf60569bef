/*
 * Lifts a cell's icon out of its cell for a drag and reports the drag through global events.
 * OnBeginDrag remembers the icon's parent, OnDrag follows the pointer, and OnEndDrag chooses
 * between the bin, an accepting drop area and a snap back. ResetDragHandle then returns the icon
 * to its cell. IsAnyDragging and CurrentDragSource are static, so all draggables share them.
 */
#include "main_screen/ui_dragable.h"

#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/fish_item.h"
#include "main_screen/ui_drop_area.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger_listener.h"
#include "platform/ui/graphic.h"

using BrinEvents::GlobalEvent;
using BrinEvents::GlobalEvents;

namespace {
const reef::Vec3 kRestPosition{0, 27.6f, 0};
}

void UIDragable::SetDragItem(reef::Node* item) {
    reef::Node* root = item ? item : GetNode()->Child(0);
    if (root) reef::Graphic::SetRaycastTargets(*root, false, true);
}

void UIDragable::OnCreate() {
    if (!GetComponent<reef::EventTriggerListener>()) GetNode()->AddComponent<reef::EventTriggerListener>();
    SetDragItem(dragItem.Get());
}

void UIDragable::OnDisable() {
    // The mark is shared, so it is cleared only when it names this node; another cell's drag keeps
    // its own.
    if (CurrentDragSource == GetNode()) CurrentDragSource.Reset();
}

void UIDragable::OnBeginDrag(const reef::PointerEvent&) {
    // A second begin during a drag would store the canvas as cacheParent, and the icon could not
    // return to its cell.
    if (!isDraggable || isDragging) return;
    if (reef::Node* item = dragItem.Get()) {
        cacheParent = item->Parent();
        // Lift the item to the top of the nearest canvas so it draws above every cell.
        if (auto* canvas = GetNode()->GetComponentInParent<reef::Canvas>()) {
            item->SetParent(canvas->GetNode(), true);
            item->SetAsLastSibling();
        }
    }
    IsAnyDragging = true;
    isDragging = true;
    CurrentDragSource = GetNode();
    GlobalEvent::Dispatcher(GlobalEvents::BeginDragFish, GetComponent<fishItem>());
}

void UIDragable::OnDrag(const reef::PointerEvent& e) {
    if (!isDraggable) return;
    if (reef::Node* item = dragItem.Get()) item->SetPosition({e.position.x, e.position.y, 0});
    IsAnyDragging = true;
    isDragging = true;
    if (reef::Node* under = e.Current())
        GlobalEvent::Dispatcher(GlobalEvents::DragToDelete, under->Name().find("delete") != std::string::npos);
}

void UIDragable::OnEndDrag(const reef::PointerEvent& e) {
    if (!isDraggable) return;
    reef::Node* target = e.Current();
    IsAnyDragging = false;
    isDragging = false;
    // Sent before the drop is applied, so its listeners still see the old cell codes; OnDragEnd or
    // OnDragToDelete follows.
    GlobalEvent::Dispatcher(GlobalEvents::EndDragFish);
    reef::Node* item = dragItem.Get();
    // Read before ResetDragHandle moves the item to its rest place, as onSnapBack needs the point
    // of release.
    const reef::Vec3 letGo = item ? item->Position() : reef::Vec3{};
    bool taken = false;
    if (target != GetNode()) {
        fishItem* self = GetComponent<fishItem>();
        bool hasFish = self && self->level >= 0;
        if (target && target->Name() == "delete") {
            if (hasFish) GlobalEvent::Dispatcher(GlobalEvents::OnDragToDelete, self);
            // The bin ends the drag here, so neither onDragDrop nor onSnapBack runs.
            ResetDragHandle();
            return;
        }
        if (target) {
            auto* area = target->GetComponent<UIDropArea>();
            if (area && area->ContainsDragTag(dragTag)) {
                taken = true;
                area->OnAreaDrop(GetNode());
                if (hasFish) GlobalEvent::Dispatcher(GlobalEvents::OnDragEnd, self, target->GetComponent<fishItem>());
            }
        }
        if (onDragDrop) onDragDrop(target);
    }
    ResetDragHandle();
    if (!taken && item && onSnapBack) onSnapBack(letGo);
}

void UIDragable::OnPointerClick(const reef::PointerEvent& e) {
    if (isDraggable && onAnyTouch) onAnyTouch(e.Current());
}

void UIDragable::ResetDragHandle() {
    reef::Node* item = dragItem.Get();
    if (!item) return;
    if (reef::Node* parent = cacheParent.Get()) {
        item->SetParent(parent, true);
        cacheParent.Reset();
    }
    item->SetAsLastSibling();
    item->SetLocalPosition(kRestPosition);
}
