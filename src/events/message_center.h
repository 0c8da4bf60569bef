// An instance-based message hub: callbacks without data or with one EventData, listed by
// string key. Unlike GlobalEvent it warns about keys that were never set up.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core_utils/singleton.h"
#include "events/callback_list.h"
#include "events/event_data.h"

namespace BrinEvents {

// Callbacks of a message without data.
using CommonEvent = CallbackList<>;
// Callbacks of a message with data.
using CommonEventWithData = CallbackList<EventData>;

class MessageCenter : public BrinUtils::Singleton<MessageCenter> {
  public:
    // Same as ClearAll.
    void Init() { ClearAll(); }

    // Adds a callback to the key's list, creating the list when missing.
    void On(std::string_view key, const Callback<>& attachEvent);
    void On(std::string_view key, const Callback<EventData>& attachEvent);
    // Adds an operation of `target` (taking nothing or one EventData).
    template <class T, class B, class... P>
    void On(std::string_view key, T* target, void (B::*op)(P...)) {
        On(key, MakeCallback(target, op));
    }

    // Removes every occurrence of the callback; warns when the key has no list.
    void Off(std::string_view key, const Callback<>& attachEvent);
    void Off(std::string_view key, const Callback<EventData>& attachEvent);
    template <class T, class B, class... P>
    void Off(std::string_view key, T* target, void (B::*op)(P...)) {
        Off(key, MakeCallback(target, op));
    }

    // Calls the key's callbacks, as the list stood when the call began; warns when the key
    // has no list.
    void Emit(std::string_view key);
    void Emit(std::string_view key, const EventData& param);

    // Drops the key from both kinds of list.
    void Remove(std::string_view key);
    // Drops every list.
    void ClearAll();

  private:
    std::map<std::string, CommonEvent, std::less<>> mDicEvents0;
    std::map<std::string, CommonEventWithData, std::less<>> mDicEvents1;
};

}  // namespace BrinEvents
