// Scene component: routes text messages sent with Emit to callbacks chosen by the message,
// among the components whose eventTag matches the tag of the send.
//
//   BhvQuickGlobalEvent::Emit("open");          // components tagged ""
//   BhvQuickGlobalEvent::Emit("open", "shop");  // components tagged "shop"
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/signal.h"

namespace BrinEvents {

class BhvQuickGlobalEvent : public reef::Component {
    REEF_COMPONENT(BhvQuickGlobalEvent)

  public:
    // One message and the callbacks it runs.
    struct MsgHandle {
        std::string message;
        reef::Signal<> events;
        void VisitRefs(reef::RefVisitor& v) { v(events); }
    };

    // Prefix of the global events used here; no other event name starts with it.
    static constexpr std::string_view EVENT_NAME = "@BhvQuickGlobalEvent:";

    std::vector<MsgHandle> msgHandles;  // set in the scene; messages are unique
    std::string eventTag;               // which sends this component hears

    // Sends `message` to every enabled component tagged `tag`.
    static void Emit(std::string_view message, std::string_view tag = "");

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(msgHandles); }

  private:
    void OnMessage(const std::string& message);
    std::map<std::string, size_t, std::less<>> dicHandles;  // message -> index in msgHandles
    std::string registeredName_;
};

}  // namespace BrinEvents
