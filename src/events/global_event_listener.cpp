/*
 * Registers for a named event while enabled and relays each arrival to the scene's signal;
 * disabling removes the registration under the saved name.
 */
#include "events/global_event_listener.h"

#include "events/global_event.h"

namespace BrinEvents {

void GlobalEventListener::OnEnable() {
    registeredName_ = EVENT_NAME;
    GlobalEvent::Addlistener(registeredName_, this, &GlobalEventListener::OnEvent);
}

void GlobalEventListener::OnDisable() {
    GlobalEvent::Removelistener(registeredName_, this, &GlobalEventListener::OnEvent);
}

void GlobalEventListener::OnEvent() { events.Invoke(); }

}  // namespace BrinEvents
