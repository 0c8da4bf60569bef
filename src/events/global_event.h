// The process-wide event dispatcher: senders name an event by a string and pass up to five
// arguments; every listener registered under that name is called at once, in the order
// they registered.
//
//   GlobalEvent::Addlistener("GetFlyCoin", this, &UIGameMain::OnGetFlyCoin);  // when enabled
//   GlobalEvent::Dispatcher("GetFlyCoin", true);
//   GlobalEvent::Removelistener("GetFlyCoin", this, &UIGameMain::OnGetFlyCoin);  // when disabled
//
// All listeners of a name take the same argument types. A listener or a send whose types
// differ is refused: it returns SignatureMismatch, logs an error and changes nothing.
// Text arguments are std::string (a string literal is sent as one).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "events/callback_list.h"

namespace BrinEvents {

// The outcome of registering, removing or sending.
enum class EventResult { Ok, SignatureMismatch };

namespace detail {

// The argument type an event carries for a sent value: text becomes std::string.
template <class T>
using EventArg = std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> ||
                                        std::is_same_v<std::decay_t<T>, char*>,
                                    std::string, std::decay_t<T>>;

template <class T>
decltype(auto) AsEventArg(const T& v) {
    if constexpr (std::is_same_v<EventArg<T>, std::decay_t<T>>)
        return (v);
    else
        return std::string(v);
}

// The listeners of one name.
struct ListenerListBase {
    explicit ListenerListBase(std::type_index s) : signature(s) {}
    virtual ~ListenerListBase() = default;
    virtual int Count() const = 0;
    std::type_index signature;
};

template <class... Args>
struct ListenerList final : ListenerListBase {
    ListenerList() : ListenerListBase(typeid(std::tuple<Args...>)) {}
    int Count() const override { return callbacks.Count(); }
    CallbackList<Args...> callbacks;
};

// The name -> listener list map (names compared exactly).
ListenerListBase* FindList(std::string_view eventType);
void AddList(std::string_view eventType, std::unique_ptr<ListenerListBase> list);
void DropList(std::string_view eventType);
void DropAllLists();
int ListCount();
void LogMismatch(const char* what, std::string_view eventType);

}  // namespace detail

class GlobalEvent {
  public:
    // Registers a listener. When the name holds exactly this one listener nothing changes;
    // otherwise it is appended (and then called once per occurrence).
    template <class... Args>
    static EventResult Addlistener(std::string_view eventType, const Callback<Args...>& callback) {
        return Listen(eventType, callback);
    }
    // Registers an operation of `target`.
    template <class T, class B, class... P>
    static EventResult Addlistener(std::string_view eventType, T* target, void (B::*op)(P...)) {
        return Listen(eventType, MakeCallback(target, op));
    }
    // Registers a plain function.
    template <class... P>
    static EventResult Addlistener(std::string_view eventType, void (*fn)(P...)) {
        return Listen(eventType, MakeCallback(fn));
    }

    // Removes the last occurrence of a listener; the name goes when its list empties.
    template <class... Args>
    static EventResult Removelistener(std::string_view eventType,
                                      const Callback<Args...>& callback) {
        return Remove(eventType, callback);
    }
    template <class T, class B, class... P>
    static EventResult Removelistener(std::string_view eventType, T* target, void (B::*op)(P...)) {
        return Remove(eventType, MakeCallback(target, op));
    }
    template <class... P>
    static EventResult Removelistener(std::string_view eventType, void (*fn)(P...)) {
        return Remove(eventType, MakeCallback(fn));
    }

    // Calls every listener of the name with the arguments, in registration order, as the
    // list stood when the send began. Nothing happens for a name without listeners. An
    // exception from a listener stops the rest and reaches the sender.
    template <class... T>
    static EventResult Dispatcher(std::string_view eventType, const T&... args) {
        using List = detail::ListenerList<detail::EventArg<T>...>;
        detail::ListenerListBase* base = detail::FindList(eventType);
        if (!base) return EventResult::Ok;
        if (base->signature != typeid(std::tuple<detail::EventArg<T>...>)) {
            detail::LogMismatch("send", eventType);
            return EventResult::SignatureMismatch;
        }
        // A copy of the list: listeners may add, remove or drop everything meanwhile.
        CallbackList<detail::EventArg<T>...> snapshot = static_cast<List*>(base)->callbacks;
        snapshot.Invoke(detail::AsEventArg(args)...);
        return EventResult::Ok;
    }

    // Number of listeners registered under a name (0 when it has no entry).
    static int ListenerCount(std::string_view eventType);
    // Number of names that have listeners.
    static int EventCount() { return detail::ListCount(); }

    // Drops every registration of every name.
    void Dispose();

  private:
    template <class... Args>
    static EventResult Listen(std::string_view eventType, const Callback<Args...>& callback) {
        using List = detail::ListenerList<Args...>;
        detail::ListenerListBase* base = detail::FindList(eventType);
        if (!base) {
            auto list = std::make_unique<List>();
            list->callbacks.Add(callback);
            detail::AddList(eventType, std::move(list));
            return EventResult::Ok;
        }
        if (base->signature != typeid(std::tuple<Args...>)) {
            detail::LogMismatch("listener", eventType);
            return EventResult::SignatureMismatch;
        }
        auto& callbacks = static_cast<List*>(base)->callbacks;
        if (!callbacks.IsOnly(callback)) callbacks.Add(callback);
        return EventResult::Ok;
    }

    template <class... Args>
    static EventResult Remove(std::string_view eventType, const Callback<Args...>& callback) {
        using List = detail::ListenerList<Args...>;
        detail::ListenerListBase* base = detail::FindList(eventType);
        if (!base) return EventResult::Ok;
        if (base->signature != typeid(std::tuple<Args...>)) {
            detail::LogMismatch("removal", eventType);
            return EventResult::SignatureMismatch;
        }
        auto& callbacks = static_cast<List*>(base)->callbacks;
        callbacks.RemoveLast(callback);
        if (callbacks.Empty()) detail::DropList(eventType);
        return EventResult::Ok;
    }
};

}  // namespace BrinEvents
