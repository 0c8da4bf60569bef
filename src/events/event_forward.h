// EventForward: passes a pointer click on its own element on to another node's click
// handlers, then reports success.
#pragma once

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_event.h"

class EventForward : public reef::Component, public reef::IClickHandler {
    REEF_COMPONENT(EventForward)
public:
    reef::Handle<reef::Node> target;    // the node whose click handlers receive the click
    reef::Signal<> OnAreaClick;         // scene-configured listeners, run after a forward
    std::function<void()> SuccessAction;  // optional, run first after a forward

    void OnPointerClick(const reef::PointerEvent& e) override;
    void DeclareRefs(reef::RefVisitor& v) override { v(target, OnAreaClick); }

private:
    void _DoSuccess();
};
