// Scene component: runs its callbacks when the named global event (without arguments)
// arrives, while the component is enabled.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace BrinEvents {

class GlobalEventListener : public reef::Component {
    REEF_COMPONENT(GlobalEventListener)

  public:
    std::string EVENT_NAME = "DefaultEvent";  // the event listened to, set in the scene
    reef::Signal<> events;                    // run on each arrival

    void OnEnable() override;
    void OnDisable() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(events); }

  private:
    void OnEvent();
    std::string registeredName_;  // the name registered, should EVENT_NAME change meanwhile
};

}  // namespace BrinEvents
