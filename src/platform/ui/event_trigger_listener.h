// EventTriggerListener: relays every pointer event of its node to a signal per event
// type, each called with the listener's node. Like any handler it takes the events it
// relays: a node carrying one is the nearest handler of every type for its subtree.
#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_event.h"

namespace reef {

class EventTriggerListener final : public Component,
                                   public IEnterHandler,
                                   public IExitHandler,
                                   public IDownHandler,
                                   public IUpHandler,
                                   public IClickHandler,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler,
                                   public IDropHandler,
                                   public IScrollHandler {
    REEF_COMPONENT(EventTriggerListener)
  public:
    // The node's listener, added when missing.
    static EventTriggerListener* Get(Node* node);

    Signal<Node*> onEnter, onExit, onDown, onUp, onClick;
    Signal<Node*> onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;

    // The event being relayed (only inside a signal call; nullptr otherwise).
    const PointerEvent* CurrentEvent() const { return current_; }

    void OnPointerEnter(const PointerEvent& e) override { Relay(onEnter, e); }
    void OnPointerExit(const PointerEvent& e) override { Relay(onExit, e); }
    void OnPointerDown(const PointerEvent& e) override { Relay(onDown, e); }
    void OnPointerUp(const PointerEvent& e) override { Relay(onUp, e); }
    void OnPointerClick(const PointerEvent& e) override { Relay(onClick, e); }
    void OnBeginDrag(const PointerEvent& e) override { Relay(onBeginDrag, e); }
    void OnDrag(const PointerEvent& e) override { Relay(onDrag, e); }
    void OnEndDrag(const PointerEvent& e) override { Relay(onEndDrag, e); }
    void OnDrop(const PointerEvent& e) override { Relay(onDrop, e); }
    void OnScroll(const PointerEvent& e) override { Relay(onScroll, e); }

    void DeclareRefs(RefVisitor& v) override {
        v(onEnter, onExit, onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag, onDrop, onScroll);
    }

  private:
    void Relay(Signal<Node*>& s, const PointerEvent& e);
    const PointerEvent* current_ = nullptr;
};

}  // namespace reef
