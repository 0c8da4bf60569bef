// BaseComposeSlot: one slot of a merge board. It is its own draggable and drop area: the
// player drags the item picture (`itemIcon`) from slot to slot, and an item dropped on a
// ComposeDropArea of type "delete" is removed. A concrete slot supplies the picture
// (IComposeSlotIcon), the merge animation and what a touched chest does.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/ui/pointer_event.h"

namespace ComposeSystem {

class BaseComposeBoard;

// The picture of a slot's item.
class IComposeSlotIcon {
  public:
    virtual ~IComposeSlotIcon() = default;
    virtual void Init(int level) = 0;
    virtual void SetIconTips(std::string_view iconName) = 0;
};

// A place outside the slots an item can be dropped on ("delete" removes the item).
class ComposeDropArea : public reef::Component {
    REEF_COMPONENT(ComposeDropArea)
  public:
    std::string areaType;
};

class BaseComposeSlot : public reef::Component,
                        public reef::IBeginDragHandler,
                        public reef::IDragHandler,
                        public reef::IEndDragHandler,
                        public reef::IDropHandler,
                        public reef::IClickHandler,
                        public reef::IEnterHandler,
                        public reef::IExitHandler {
  public:
    static constexpr float waitForOpenDuration = 5.0f;

    IComposeSlotIcon* slotIcon = nullptr;  // set by the concrete slot
    reef::Handle<reef::Node> itemIcon;     // the picture that follows the pointer
    bool isComposing = false;

    bool IsComposing() const { return isComposing; }
    int index() const { return index_; }
    BaseComposeBoard* Board() const { return parent_; }
    int PreLevel() const { return _preLevel; }
    float ChestTime() const { return _chestTime; }
    bool IsDraggable() const { return draggable_ && dragEnabled_; }
    bool IsDragging() const { return dragging_; }
    // The slot whose item is being dragged, if any.
    static BaseComposeSlot* DragSource();

    void Init(int index, BaseComposeBoard* composeBoard);
    // Shows `level` unless composing or already shown.
    void SetSlot(int level);
    void SetDragDropEnable(bool state);
    bool IsChestType() const { return _preLevel < 0; }

    virtual void OpenChest() { _chestTime = 6; }
    virtual void OpenCheckEffect(int level, int chestType);
    virtual void SetSlotDisplay(int level);
    virtual void SpawnGoldAnimate();
    // Base: logs and locks the slot; the concrete slot animates, then calls the board's
    // OnGetOneCompose and unlocks it (FinishCompose).
    virtual void ComposeAnimate(int weaponRankA, int weaponRankB, int nextRank);
    // A dragged item came over (true) or left (false) this slot.
    virtual void OnAreaOverlap(reef::Node* area, reef::Node* source, bool state);
    virtual void OnDropSuccess(int index) { (void)index; }
    // This slot's item was dropped on the delete area.
    virtual void OnDropDelete();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnBeginDrag(const reef::PointerEvent& e) override;
    void OnDrag(const reef::PointerEvent& e) override;
    void OnEndDrag(const reef::PointerEvent& e) override;
    void OnDrop(const reef::PointerEvent& e) override;
    void OnPointerClick(const reef::PointerEvent& e) override;
    void OnPointerEnter(const reef::PointerEvent& e) override;
    void OnPointerExit(const reef::PointerEvent& e) override;
    void DeclareRefs(reef::RefVisitor& v) override { v(itemIcon, reef::Optional(iconParent_)); }

  protected:
    // The chest becomes an item of rank 1 and plays its opening.
    void CheckOpenChest();
    // Ends a merge animation: tells the board, unlocks the slot and shows the new rank.
    void FinishCompose(int nextRank);
    // An item was dropped on this slot.
    void OnAreaDrop(reef::Node* source);
    // This slot's item was dropped on `target`.
    void OnDragDrop(reef::Node* target);
    // Puts the picture back in its slot.
    void ResetDragHandle();
    // Notes the picture's place in the slot and lets the pointer through it.
    void HoldIcon();

  private:
    BaseComposeBoard* parent_ = nullptr;
    int index_ = 0;
    int _preLevel = -9999;
    float _chestTime = 0;
    bool draggable_ = false;   // the slot holds an item
    bool dragEnabled_ = true;  // SetDragDropEnable
    bool dragging_ = false;
    bool overlapped_ = false;  // a dragged item of another slot is over this one
    reef::Vec3 iconRest_;
    reef::Handle<reef::Node> iconParent_;
};

}  // namespace ComposeSystem
