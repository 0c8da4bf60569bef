// Calling an operation by name on every component of a node that has one.
//
// A component takes part by implementing IMessageReceiver: it answers the names it knows
// (with a table of member operations, see MessageTable) and ignores the rest.
//
//     class Walker : public Component, public IMessageReceiver {
//         bool ReceiveMessage(std::string_view m) override {
//             return MessageTable<Walker>(this, m, {{"OnIdleEnter", &Walker::OnIdleEnter}});
//         }
//     };
//     SendMessage(*node, "OnIdleEnter");
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace reef {

class Node;

class IMessageReceiver {
  public:
    virtual ~IMessageReceiver() = default;
    // Runs the parameterless operation called `message`; false when there is none.
    virtual bool ReceiveMessage(std::string_view message) = 0;
};

// Runs the entry of `table` named `message` on `self`; false when none matches.
template <class T>
bool MessageTable(T* self, std::string_view message,
                  std::initializer_list<std::pair<std::string_view, void (T::*)()>> table) {
    for (const auto& [name, op] : table)
        if (name == message) {
            (self->*op)();
            return true;
        }
    return false;
}

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// Sends to every enabled component of the node, in order; returns how many ran it. With
// RequireReceiver, none running it is logged as an error.
int SendMessage(Node& node, std::string_view message,
                SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

}  // namespace reef
