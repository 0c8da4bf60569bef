/*
 * Carries text messages over GlobalEvent under a name made of EVENT_NAME and a tag, so a send
 * reaches the components registered with that tag. OnMessage then finds the text in dicHandles and
 * invokes the matching callbacks.
 */
#include "events/bhv_quick_global_event.h"

#include "events/global_event.h"
#include "platform/core/log.h"

namespace BrinEvents {

void BhvQuickGlobalEvent::Emit(std::string_view message, std::string_view tag) {
    std::string name(EVENT_NAME);
    name += tag;
    GlobalEvent::Dispatcher<std::string>(name, std::string(message));
}

void BhvQuickGlobalEvent::OnCreate() {
    dicHandles.clear();  // a copy of a live component arrives with its original's map
    for (size_t i = 0; i < msgHandles.size(); ++i)
        if (!dicHandles.emplace(msgHandles[i].message, i).second)
            reef::Log::Warning(
                "BhvQuickGlobalEvent: message \"{0}\" is listed twice; the first "
                "one is used",
                msgHandles[i].message);
}

void BhvQuickGlobalEvent::OnEnable() {
    // Kept because eventTag is public and may change while enabled; OnDisable must remove the
    // listener under the name it was added with.
    registeredName_ = std::string(EVENT_NAME) + eventTag;
    GlobalEvent::Addlistener(registeredName_, this, &BhvQuickGlobalEvent::OnMessage);
}

void BhvQuickGlobalEvent::OnDisable() {
    GlobalEvent::Removelistener(registeredName_, this, &BhvQuickGlobalEvent::OnMessage);
}

void BhvQuickGlobalEvent::OnDestroy() { dicHandles.clear(); }

void BhvQuickGlobalEvent::OnMessage(const std::string& message) {
    auto it = dicHandles.find(message);
    // The index is checked because msgHandles may have shrunk since OnCreate built the map.
    if (it != dicHandles.end() && it->second < msgHandles.size())
        msgHandles[it->second].events.Invoke();
}

}  // namespace BrinEvents
