// Pointer events and the handler interfaces that components implement to receive them.
//
// Each event type goes to the nearest node, starting at the node under the pointer and
// walking up its ancestors, that has an active component implementing that event's
// interface; every such component on that node receives it. Event types bubble
// separately: a button inside a scroll view gets the click, the scroll view the drag.
//
// Enter and exit are sent along the hovered chain: when the node under the pointer changes,
// every node that left the chain (deepest first) gets exit, then every node that joined it
// (deepest first) gets enter. Hover tracking goes on during drags.
//
// Sequence of one press: down → (begin-drag once the pointer moved kDragThreshold from the
// press) → drag on every move → up → click (only without a drag, released over the node
// that would take the click at the press) → drop (on the node under the pointer, when a
// drag ran) → end-drag.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/node.h"  // the inline accessors below read Handle<Node>

namespace reef {

// Canvas units the pointer must travel from the press before a drag begins.
constexpr float kDragThreshold = 10.0f;

struct PointerEvent {
    Vec2 position;              // current position, canvas units (= world)
    Vec2 delta;                 // movement since the previous event
    Vec2 pressPosition;         // where the press began
    Vec2 scrollDelta;           // wheel movement (scroll events)
    Handle<Node> current;       // node of the topmost graphic under the pointer (raycast result)
    Handle<Node> pressRaycast;  // node under the pointer at the press
    Handle<Node> pressed;       // node that took the press (down or else click handler)
    Handle<Node> dragged;       // node that takes the drag events (none before a drag)
    bool isPressed = false;     // the button is held
    bool dragging = false;      // a drag began and has not ended

    // The node under the pointer right now (may be nullptr).
    Node* Current() const { return current.Get(); }
    Node* Pressed() const { return pressed.Get(); }
    Node* Dragged() const { return dragged.Get(); }
};

class IEnterHandler {
  public:
    virtual ~IEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class IExitHandler {
  public:
    virtual ~IExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class IDownHandler {
  public:
    virtual ~IDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IUpHandler {
  public:
    virtual ~IUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class IClickHandler {
  public:
    virtual ~IClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEvent& e) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};

}  // namespace reef
