#include "platform/ui/event_trigger_listener.h"

#include "platform/core/node.h"

namespace reef {

EventTriggerListener* EventTriggerListener::Get(Node* node) {
    if (auto* l = node->GetComponent<EventTriggerListener>()) return l;
    return node->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Relay(Signal<Node*>& s, const PointerEvent& e) {
    const PointerEvent* outer = current_;
    current_ = &e;
    Handle<EventTriggerListener> self(this);
    s.Invoke(GetNode());
    if (self) current_ = outer;  // the listener may have been destroyed by a listener
}

}  // namespace reef
