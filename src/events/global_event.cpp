/*
 * Holds the single name-to-list map behind GlobalEvent. The map owns type-erased lists; the
 * header's templates look one up, compare its signature and only then cast it to the typed list.
 * Nothing here locks, so calls must not overlap across threads.
 */
#include "events/global_event.h"

#include <unordered_map>

#include "platform/core/log.h"

namespace BrinEvents::detail {
namespace {

// With is_transparent and std::equal_to<>, find accepts a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Registry =
    std::unordered_map<std::string, std::unique_ptr<ListenerListBase>, NameHash, std::equal_to<>>;

// ListenerDictionary: made on first use, so listeners added during static start-up are safe.
Registry& ListenerDictionary() {
    static Registry dict;
    return dict;
}

}  // namespace

// The map keeps ownership: the pointer dies when the name is dropped or its list replaced.
ListenerListBase* FindList(std::string_view eventType) {
    auto& dict = ListenerDictionary();
    auto it = dict.find(eventType);
    return it == dict.end() ? nullptr : it->second.get();
}

// Would replace an existing list and its listeners; Listen calls it only after FindList returned
// null.
void AddList(std::string_view eventType, std::unique_ptr<ListenerListBase> list) {
    ListenerDictionary().insert_or_assign(std::string(eventType), std::move(list));
}

// Destroys the list, so references into it must not be used afterwards.
void DropList(std::string_view eventType) {
    auto& dict = ListenerDictionary();
    auto it = dict.find(eventType);
    if (it != dict.end()) dict.erase(it);
}

void DropAllLists() { ListenerDictionary().clear(); }

int ListCount() { return static_cast<int>(ListenerDictionary().size()); }

void LogMismatch(const char* what, std::string_view eventType) {
    reef::Log::Error(
        "GlobalEvent \"{0}\": the {1} does not match the argument types of the "
        "listeners registered under this name; nothing was changed",
        eventType, what);
}

}  // namespace BrinEvents::detail

namespace BrinEvents {

int GlobalEvent::ListenerCount(std::string_view eventType) {
    detail::ListenerListBase* base = detail::FindList(eventType);
    return base ? base->Count() : 0;
}

void GlobalEvent::Dispose() { detail::DropAllLists(); }

}  // namespace BrinEvents
