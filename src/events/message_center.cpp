/*
 * Stores callbacks in two separate maps, one for messages without data and one for messages with
 * EventData, and shares the lookup logic through templates. A key may exist in both, and the
 * overload chosen decides which map is used: Emit(key) never reaches callbacks that expect data.
 */
#include "events/message_center.h"

#include "platform/core/log.h"

namespace BrinEvents {
namespace {

// Looks up first, so a std::string key is built only for a new entry. The reference stays valid
// until that entry is erased.
template <class Map>
auto& ListOf(Map& map, std::string_view key) {
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(std::string(key), typename Map::mapped_type{}).first;
    return it->second;
}

template <class Map, class Cb>
void OffIn(Map& map, std::string_view key, const Cb& cb) {
    auto it = map.find(key);
    if (it == map.end()) {
        reef::Log::Warning("[off]没有这个定义的事件:{}", key);
        return;
    }
    // The entry stays even when its list becomes empty, so a later Emit on the key does nothing
    // without warning.
    it->second.RemoveAll(cb);
}

template <class Map, class... A>
void EmitIn(const Map& map, std::string_view key, const A&... args) {
    auto it = map.find(key);
    if (it == map.end()) {
        reef::Log::Warning("[emit]没有这个定义的事件:{}", key);
        return;
    }
    auto snapshot = it->second;  // callbacks may change the map meanwhile
    snapshot.Invoke(args...);
}

}  // namespace

void MessageCenter::On(std::string_view key, const Callback<>& cb) {
    ListOf(mDicEvents0, key).Add(cb);
}

void MessageCenter::On(std::string_view key, const Callback<EventData>& cb) {
    ListOf(mDicEvents1, key).Add(cb);
}

void MessageCenter::Off(std::string_view key, const Callback<>& cb) { OffIn(mDicEvents0, key, cb); }

void MessageCenter::Off(std::string_view key, const Callback<EventData>& cb) {
    OffIn(mDicEvents1, key, cb);
}

void MessageCenter::Emit(std::string_view key) { EmitIn(mDicEvents0, key); }

void MessageCenter::Emit(std::string_view key, const EventData& param) {
    EmitIn(mDicEvents1, key, param);
}

// Unlike Off, this erases the entries themselves, so Emit warns again until On recreates one.
void MessageCenter::Remove(std::string_view key) {
    if (auto it = mDicEvents0.find(key); it != mDicEvents0.end()) mDicEvents0.erase(it);
    if (auto it = mDicEvents1.find(key); it != mDicEvents1.end()) mDicEvents1.erase(it);
}

void MessageCenter::ClearAll() {
    mDicEvents0.clear();
    mDicEvents1.clear();
}

}  // namespace BrinEvents
