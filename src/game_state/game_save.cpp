#include "game_state/game_save.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/json_record.h"
#include "platform/services/settings.h"

template <class T>
bool GameSave::_Load(const std::string& key, T& data) {
    std::string text = reef::Settings::GetString(key);
    if (text.empty()) return false;
    auto record = reef::FromJson<T>(text);
    if (!record) {
        // Keep what the player had before the next save overwrites it.
        std::string aside = kUnreadableKey;
        std::string previous = reef::Settings::GetString(aside);
        if (!previous.empty() && previous != text) aside += fmt::format(".{}", GetTimeStamp());
        reef::Settings::SetString(aside, text);
        reef::Log::Error("save: the stored record is unreadable; kept it under \"{}\" and started from the defaults",
                         aside);
        return false;
    }
    data = std::move(*record);
    return true;
}

template <class T>
void GameSave::_Save(const std::string& key, const T& data) {
    reef::Settings::SetString(key, reef::ToJson(data));
}

void GameSave::Load() {
    SaveData loaded;
    if (!_Load(kKey, loaded)) return;
    for (const std::string& repair : RepairSaveData(loaded)) reef::Log::Warning("save repaired: {}", repair);
    Instance()->_save = std::move(loaded);
}

void GameSave::Save() { _Save(kKey, Instance()->_save); }

void GameSave::Init() { reef::Settings::DeleteAll(); }

int64_t GameSave::GetTimeStamp() {
    static const double kUnixEpoch = reef::DateTime{1970, 1, 1}.TotalSeconds();
    double seconds = reef::WallClock::Now().TotalSeconds() - kUnixEpoch;
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}
