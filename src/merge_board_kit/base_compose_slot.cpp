/*
 * Turns pointer events on one slot into requests to the board, and shows the number the board
 * holds for it. A drag starts in the source slot, which lifts its icon onto the canvas; the slot
 * under the pointer receives the drop and calls TryMatchTwo, and ResetDragHandle brings the icon
 * home. While isComposing is set, by a merge or an opening chest, SetSlot ignores updates, so
 * whoever sets it must clear it and then set the slot again. One drag source is shared by all
 * slots.
 */
#include "merge_board_kit/base_compose_slot.h"

#include "merge_board_kit/base_compose_board.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace ComposeSystem {

namespace tw = reef::tween;

namespace {
reef::Handle<BaseComposeSlot> g_dragSource;
}

BaseComposeSlot* BaseComposeSlot::DragSource() { return g_dragSource.Get(); }

void BaseComposeSlot::OnCreate() { HoldIcon(); }

void BaseComposeSlot::HoldIcon() {
    reef::Node* icon = itemIcon.Get();
    // During a drag the icon hangs under the canvas, so its local position would be stored as a
    // wrong resting place.
    if (!icon || dragging_) return;
    iconRest_ = icon->LocalPosition();
    reef::Graphic::SetRaycastTargets(*icon, false, true);  // the pointer sees the slot beneath
}

void BaseComposeSlot::Init(int index, BaseComposeBoard* composeBoard) {
    index_ = index;
    parent_ = composeBoard;
    HoldIcon();
}

// An update refused during a merge leaves _preLevel as it was, so the same level still gets
// through afterwards. Empty slots and chests have levels of 0 or less and cannot be dragged. A
// carried icon is brought home before its picture changes.
void BaseComposeSlot::SetSlot(int level) {
    if (isComposing || level == _preLevel) return;
    draggable_ = level > 0;
    ResetDragHandle();
    _preLevel = level;
    SetSlotDisplay(level);
}

void BaseComposeSlot::SetDragDropEnable(bool state) {
    dragEnabled_ = state;
    if (!state && dragging_) ResetDragHandle();
}

void BaseComposeSlot::SetSlotDisplay(int level) {
    if (slotIcon) slotIcon->Init(level);
}

void BaseComposeSlot::OnUpdate() {
    if (isComposing || !IsChestType()) return;
    _chestTime += reef::Time::DeltaTime();
    if (_chestTime >= waitForOpenDuration) _chestTime = 0;
}

void BaseComposeSlot::OnDisable() {
    if (dragging_) ResetDragHandle();
}

void BaseComposeSlot::CheckOpenChest() {
    if (!parent_ || !IsChestType()) return;
    // The chest's ID is read before the slot is overwritten, as the effect needs its kind.
    // Whatever the kind, the slot then holds an item of rank 1.
    const int chest = parent_->GetSlotWeaponRank(index_);
    const int chestType = chest == ComposeConfig::ChestBestID ? 2 : chest == ComposeConfig::ChestGoodID ? 1 : 0;
    parent_->composeData.slots[index_] = 1;
    OpenCheckEffect(1, chestType);
    // The new item is the player's: count its income and keep it.
    parent_->RefreshData();
    parent_->SaveBoard();
}

namespace {
reef::Routine DelayedSet(BaseComposeSlot* slot, int level) {
    slot->isComposing = true;
    slot->SetSlotDisplay(level);
    co_await reef::WaitSeconds{0.8f};
    // The flag has to be cleared before SetSlot, which would otherwise return at once.
    slot->isComposing = false;
    slot->SetSlot(level);
}
}  // namespace

void BaseComposeSlot::OpenCheckEffect(int level, int chestType) {
    (void)chestType;
    if (reef::Node* icon = itemIcon.Get()) {
        // Older tweens are stopped so that they do not fight over the scale. The icon starts at
        // zero, gets a short punch, and grows to full size from 0.8 s on, the moment DelayedSet
        // releases the slot.
        tw::KillTweensOf(icon);
        icon->SetLocalScale({0, 0, 0});
        tw::PunchScale(icon, {0.3f, 0.3f, 0.3f}, 0.25f, 10, 1);
        tw::ScaleTo(icon, 1, 0.5f).WithDelay(0.8f).WithEase(reef::Ease::OutElastic);
    }
    StartRoutine(DelayedSet(this, level));
}

void BaseComposeSlot::SpawnGoldAnimate() {
    // Disabling would cancel a drag in progress, so a carried item is left alone.
    if (!dragging_) SetDragDropEnable(false);
}

// Locks the slot against drags and refreshes. It stays locked until FinishCompose is called, so an
// override that plays the animation has to end with that call.
void BaseComposeSlot::ComposeAnimate(int, int, int) {
    reef::Log::Info("合成动画");
    SetDragDropEnable(false);
    isComposing = true;
}

void BaseComposeSlot::FinishCompose(int nextRank) {
    isComposing = false;
    SetDragDropEnable(true);
    if (parent_) parent_->OnGetOneCompose(GetNode()->Position(), nextRank);
    // The rank is read from the board again, because its data may have changed during the
    // animation; nextRank serves when there is no board.
    SetSlot(parent_ ? parent_->GetSlotWeaponRank(index_) : nextRank);
}

void BaseComposeSlot::OnAreaOverlap(reef::Node*, reef::Node*, bool) {}

void BaseComposeSlot::OnDropDelete() {
    if (!isComposing && parent_) parent_->RemoveSlot(GetNode()->SiblingIndex());
}

// Runs on the receiving slot, so the source is slot a and this one slot b, where a merged item
// ends up. OnDropSuccess follows even when the board refused the merge.
void BaseComposeSlot::OnAreaDrop(reef::Node* source) {
    auto* from = source ? source->GetComponent<BaseComposeSlot>() : nullptr;
    if (!from) return;
    if (from == this) {
        tw::PunchScale(GetNode(), {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1);
    } else if (parent_) {
        parent_->TryMatchTwo(source->SiblingIndex(), GetNode()->SiblingIndex());
    }
    OnDropSuccess(source->SiblingIndex());
}

void BaseComposeSlot::OnDragDrop(reef::Node* target) {
    if (!target) return;
    auto* area = target->GetComponentInParent<ComposeDropArea>();
    if (area && area->areaType == "delete") OnDropDelete();
}

// ---------------------------------------------------------------- pointer

void BaseComposeSlot::OnBeginDrag(const reef::PointerEvent&) {
    if (!IsDraggable() || dragging_) return;
    dragging_ = true;
    g_dragSource = this;
    if (reef::Node* icon = itemIcon.Get()) {
        // The parent is remembered so that ResetDragHandle can hang the icon back.
        iconParent_ = icon->Parent();
        // Over every other slot while it is carried.
        if (auto* canvas = GetNode()->GetComponentInParent<reef::Canvas>()) {
            icon->SetParent(canvas->GetNode(), true);
            icon->SetAsLastSibling();
        }
    }
}

void BaseComposeSlot::OnDrag(const reef::PointerEvent& e) {
    if (!dragging_) return;
    if (reef::Node* icon = itemIcon.Get()) icon->SetPosition({e.position.x, e.position.y, 0});
}

void BaseComposeSlot::OnDrop(const reef::PointerEvent& e) {
    reef::Node* source = e.Dragged();
    BaseComposeSlot* from = source ? source->GetComponent<BaseComposeSlot>() : nullptr;
    // Relies on the drop arriving before OnEndDrag, which clears dragging_. The check also turns
    // away a drag that was cancelled on the way.
    if (!from || !from->dragging_ || !dragEnabled_) return;
    OnAreaDrop(source);
}

void BaseComposeSlot::OnEndDrag(const reef::PointerEvent& e) {
    // A successful drop often ends the drag already, as the board's refresh calls SetSlot on the
    // source. After a refused merge the drag is still open, and the icon is brought back here.
    if (!dragging_) return;
    reef::Node* target = e.Current();
    ResetDragHandle();
    // Runs on the source slot, so a delete area removes this slot's own item, after its icon is
    // home.
    if (target != GetNode()) OnDragDrop(target);
}

void BaseComposeSlot::OnPointerClick(const reef::PointerEvent&) { OpenChest(); }

void BaseComposeSlot::OnPointerEnter(const reef::PointerEvent&) {
    BaseComposeSlot* from = DragSource();
    // The overlapped_ flag pairs the calls: one overlap start, then one end, from OnPointerExit or
    // from the reset of the drag.
    if (!from || from == this || !from->dragging_ || overlapped_) return;
    overlapped_ = true;
    OnAreaOverlap(GetNode(), from->GetNode(), true);
}

void BaseComposeSlot::OnPointerExit(const reef::PointerEvent&) {
    BaseComposeSlot* from = DragSource();
    if (!from || !overlapped_) return;
    overlapped_ = false;
    OnAreaOverlap(GetNode(), from->GetNode(), false);
}

void BaseComposeSlot::ResetDragHandle() {
    // SetSlot also calls this on slots that are not being dragged. The check keeps such a refresh
    // from ending a drag that belongs to another slot.
    if (g_dragSource.Get() == this) {
        g_dragSource.Reset();
        // The drag is over: the slot it ended on hears that the item left.
        if (parent_)
            for (BaseComposeSlot* s : parent_->Slots())
                if (s->overlapped_) {
                    s->overlapped_ = false;
                    s->OnAreaOverlap(s->GetNode(), GetNode(), false);
                }
    }
    dragging_ = false;
    reef::Node* icon = itemIcon.Get();
    if (!icon) return;
    if (reef::Node* p = iconParent_.Get()) {
        // The parent is restored before the position, since iconRest_ is measured relative to that
        // parent.
        icon->SetParent(p, true);
        iconParent_.Reset();
    }
    icon->SetLocalPosition(iconRest_);
}

}  // namespace ComposeSystem
