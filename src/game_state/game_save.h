// GameSave: holds the save record and moves it to and from the settings store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core_utils/singleton.h"
#include "game_state/save_data.h"

class GameSave : public BrinUtils::Singleton<GameSave> {
public:
    // The settings-store key of the record: "game" + the record type's full name.
    static constexpr const char* kKey = "gameGameSave+SaveData";
    // Where stored text that could not be read is kept, so nothing a player had is lost.
    static constexpr const char* kUnreadableKey = "gameGameSave+SaveData.unreadable";
    // Where the stored text is kept when loading changed or dropped any of it (a member of
    // the wrong type, a value clamped, a repair). Later copies go under ".2", ".3" … .
    static constexpr const char* kOriginalKey = "gameGameSave+SaveData.original";

    // The current record, changed in place by the game.
    static SaveData& Data() { return Instance()->_save; }
    // Reads the stored record; keeps the defaults when there is none or it is unreadable.
    static void Load();
    // Writes the current record as JSON under kKey (and clears the changed mark).
    static void Save();
    // Marks the record changed. Inside a frame it is written once, at the frame's end (see
    // SaveFlush), however many changes the frame made; outside a frame it is written at once.
    static void MarkDirty();
    // Whether a change waits for the frame's write.
    static bool IsDirty() { return Instance()->_dirty; }
    // Writes the record when a change waits; returns whether it wrote.
    static bool SaveIfDirty();
    // Deletes every entry of the settings store (save and all other settings).
    static void Init();
    // Milliseconds from 1970-01-01 00:00:00 to the local wall-clock time now.
    static int64_t GetTimeStamp();
    static int64_t GetTimeStampOffsetNow(int64_t timeStamp) { return GetTimeStamp() - timeStamp; }

private:
    enum class LoadOutcome { Absent, Read, Unreadable };
    // Reads the record under key into data, listing in faults what reading changed or
    // dropped; text is the stored text (also when it is unreadable).
    template <class T>
    static LoadOutcome _Load(const std::string& key, T& data, std::vector<std::string>& faults,
                             std::string& text);
    template <class T>
    static void _Save(const std::string& key, const T& data);

    SaveData _save;
    bool _dirty = false;
};
