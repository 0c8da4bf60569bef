#include "game_state/game_save.h"

#include <cmath>

#include <fmt/format.h>

#include "game_state/save_flush.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/json_record.h"
#include "platform/services/settings.h"
#include "platform/services/settings_backend.h"

namespace {

// Keeps text under base, or base.2, base.3 … : never over an earlier kept copy. A copy
// already kept is not kept twice. Returns the key used.
std::string KeepAside(const std::string& base, const std::string& text) {
    std::string key = base;
    for (int n = 2; reef::Settings::Has(key); ++n) {
        auto v = reef::Settings::Backend().Read(key);
        if (v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == text) return key;
        key = fmt::format("{}.{}", base, n);
    }
    reef::Settings::SetString(key, text);
    return key;
}

// The stored value as text: numbers (a value some tool stored under another type) are
// written out so they can be kept.
std::string AsText(const reef::SettingValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return fmt::format("{}", std::get<double>(v));
}

}  // namespace

template <class T>
GameSave::LoadOutcome GameSave::_Load(const std::string& key, T& data, std::vector<std::string>& faults,
                                      std::string& text) {
    std::optional<reef::SettingValue> stored = reef::Settings::Backend().Read(key);
    if (!stored) return LoadOutcome::Absent;
    text = AsText(*stored);
    if (!std::holds_alternative<std::string>(*stored)) {
        faults.push_back("the record is stored as a number, not as text");
        return LoadOutcome::Unreadable;
    }
    if (reef::json_detail::IsBlank(text)) return LoadOutcome::Absent;
    auto record = reef::FromJson<T>(text, &faults);
    if (!record) return LoadOutcome::Unreadable;
    data = std::move(*record);
    return LoadOutcome::Read;
}

template <class T>
void GameSave::_Save(const std::string& key, const T& data) {
    reef::Settings::SetString(key, reef::ToJson(data));
}

void GameSave::Load() {
    SaveData loaded;
    std::vector<std::string> faults;
    std::string text;
    switch (_Load(kKey, loaded, faults, text)) {
        case LoadOutcome::Absent:
            return;
        case LoadOutcome::Unreadable: {
            // Keep what the player had before the next save overwrites it.
            std::string aside = KeepAside(kUnreadableKey, text);
            reef::Log::Error("save: the stored record is unreadable; kept it under \"{}\" and started from the defaults",
                             aside);
            return;
        }
        case LoadOutcome::Read:
            break;
    }
    for (std::string& repair : RepairSaveData(loaded)) faults.push_back(std::move(repair));
    if (!faults.empty()) {
        // Loading changed or dropped something: the text as it was stays with the player.
        std::string aside = KeepAside(kOriginalKey, text);
        for (const std::string& f : faults) reef::Log::Warning("save repaired: {}", f);
        reef::Log::Warning("save: the record as stored is kept under \"{}\"", aside);
    }
    Instance()->_save = std::move(loaded);
    Instance()->_dirty = false;
}

void GameSave::Save() {
    Instance()->_dirty = false;
    _Save(kKey, Instance()->_save);
}

void GameSave::MarkDirty() {
    reef::Engine* engine = reef::Engine::CurrentOrNull();
    if (!engine || !engine->InFrame()) {
        Save();
        return;
    }
    engine->Service<SaveFlush>();  // made on the first change; steps every frame after
    Instance()->_dirty = true;
}

bool GameSave::SaveIfDirty() {
    if (!Instance()->_dirty) return false;
    Save();
    return true;
}

void GameSave::Init() { reef::Settings::DeleteAll(); }

int64_t GameSave::GetTimeStamp() {
    static const double kUnixEpoch = reef::DateTime{1970, 1, 1}.TotalSeconds();
    double seconds = reef::WallClock::Now().TotalSeconds() - kUnixEpoch;
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}
