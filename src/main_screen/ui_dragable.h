// UIDragable: makes a node's drag item follow the pointer and reports the drag as global
// events ("BeginDragFish", "DragToDelete", "EndDragFish", "OnDragToDelete", "OnDragEnd").
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/pointer_event.h"

class UIDragable : public reef::Component,
                   public reef::IBeginDragHandler,
                   public reef::IDragHandler,
                   public reef::IEndDragHandler,
                   public reef::IClickHandler {
    REEF_COMPONENT(UIDragable)
public:
    std::string dragTag;       // tag that drop areas test ("fish" for grid cells)
    bool isDraggable = true;   // false: no drag or click is handled
    static inline bool IsAnyDragging = false;
    bool isDragging = false;
    std::function<void(reef::Node*)> onAnyTouch;  // a click, with the node under the pointer
    std::function<void(reef::Node*)> onDragDrop;  // a drag's end, with the node under the pointer
    // A drag's end that nothing took (outside every cell, on a refusing cell, on its own
    // cell), with the world position the item was let go at; the item is already back.
    std::function<void(reef::Vec3)> onSnapBack;
    reef::Vec3 dragStartPos;                      // unused
    reef::Handle<reef::Node> dragItem;            // follows the pointer (a cell's icon)
    static inline reef::Handle<reef::Node> CurrentDragSource;
    reef::Handle<reef::Node> cacheParent;  // the drag item's parent before the drag

    // Turns touch off for every graphic at and under the node (under the first child of
    // this node when null), so the pointer sees the cell and not its parts.
    void SetDragItem(reef::Node* item);
    // Puts the drag item back under its cell at (0, 27.6, 0).
    void ResetDragHandle();

    void OnCreate() override;
    void OnDisable() override;
    void OnBeginDrag(const reef::PointerEvent& e) override;
    void OnDrag(const reef::PointerEvent& e) override;
    void OnEndDrag(const reef::PointerEvent& e) override;
    void OnPointerClick(const reef::PointerEvent& e) override;
    void DeclareRefs(reef::RefVisitor& v) override { v(dragItem, reef::Optional(cacheParent)); }
};
