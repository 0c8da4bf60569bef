/*
 * Serves typed reads and writes of settings from one replaceable backend, and tells a listener
 * when the store's state changes. Reads go straight to Backend(), which opens the default database
 * when none is open. Writes, deletes and Retry run through Change, which compares the state
 * afterwards with the last one noted in Seen. Opening, replacing or closing a store restarts that
 * comparison through Adopt without calling the listener.
 */
#include "platform/services/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/sqlite_settings.h"

namespace reef {
namespace {

std::unique_ptr<SettingsBackend>& Current() {
    static std::unique_ptr<SettingsBackend> backend;
    return backend;
}

std::function<void(StoreState)>& Listener() {
    static std::function<void(StoreState)> listener;
    return listener;
}

// The state the listener last heard of (or the store opened with).
StoreState& Seen() {
    static StoreState seen = StoreState::Ok;
    return seen;
}

// The backend's state, or the data folder's copy's when that is worse: in the browser a
// write the database took is kept only once the page's copy of the folder has arrived.
StoreState Combined(const SettingsBackend& b) {
    // max picks the worse state, so the enumerators of StoreState must stay ordered from best to
    // worst.
    return std::max(b.State(), DataFolderPersistState());
}

// Tells the listener when the store is in another state than it last heard of.
void TellChange(StoreState now) {
    if (now == Seen()) return;
    // Stored before the call, so a listener that writes a setting itself finds this state already
    // noted and is not called again for it.
    Seen() = now;
    if (Listener()) Listener()(now);
}

// Runs a change and tells the listener when it moved the store to another state.
template <class F>
bool Change(F&& change) {
    SettingsBackend& b = Settings::Backend();
    bool ok = change(b);
    TellChange(Combined(b));
    return ok;
}

// A store just put in place: its state is where the listener starts from.
void Adopt() { Seen() = Current() ? Combined(*Current()) : StoreState::Ok; }

bool FitsInt(double v) {
    return std::isfinite(v) && v > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
           v < static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
}

}  // namespace

void Settings::Open(const std::string& path) {
    Current() = SqliteSettings::Open(path);
    Adopt();
}

void Settings::OpenDefault() { Open(DataFolder() + "/settings.db"); }

void Settings::OpenInMemory() {
    Current() = SqliteSettings::OpenInMemory();
    Adopt();
}

// A null backend is accepted: the next use then opens the default database.
void Settings::SetBackend(std::unique_ptr<SettingsBackend> backend) {
    Current() = std::move(backend);
    Adopt();
}

bool Settings::Close() {
    // Finish must come before reset, while the backend still exists. With no store open there is
    // nothing to lose and the result is true.
    bool kept = !Current() || Current()->Finish();
    Current().reset();
    Adopt();
    return kept;
}

// The reference lasts only until the store is replaced or closed, so fetch it anew instead of
// keeping it.
SettingsBackend& Settings::Backend() {
    if (!Current()) OpenDefault();
    return *Current();
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    auto v = Backend().Read(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(&*v)) {
        return *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()
                   ? static_cast<int>(*i)
                   : defaultValue;
    }
    if (auto* d = std::get_if<double>(&*v))
        return FitsInt(*d) ? static_cast<int>(*d) : defaultValue;
    return defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    auto v = Backend().Read(key);
    if (!v) return defaultValue;
    if (auto* d = std::get_if<double>(&*v)) return static_cast<float>(*d);
    // Large ints are rounded to what a float can hold: 16777217 comes back as 16777216.
    if (auto* i = std::get_if<int64_t>(&*v)) return static_cast<float>(*i);
    return defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Backend().Read(key);
    if (v)
        if (auto* s = std::get_if<std::string>(&*v)) return std::move(*s);
    return std::string(defaultValue);
}

bool Settings::SetInt(std::string_view key, int value) {
    return Change([&](SettingsBackend& b) { return b.Write(key, SettingValue(static_cast<int64_t>(value))); });
}

bool Settings::SetFloat(std::string_view key, float value) {
    // Tested before Change, so the value already under the key stays as it was. Infinities pass.
    if (std::isnan(value)) {
        Log::Warning("settings: refused to store NaN under \"{}\"", key);
        return false;
    }
    return Change([&](SettingsBackend& b) { return b.Write(key, SettingValue(static_cast<double>(value))); });
}

bool Settings::SetString(std::string_view key, std::string_view value) {
    return Change([&](SettingsBackend& b) { return b.Write(key, SettingValue(std::string(value))); });
}

bool Settings::Has(std::string_view key) { return Backend().Has(key); }

bool Settings::Delete(std::string_view key) {
    return Change([&](SettingsBackend& b) { return b.Delete(key); });
}

bool Settings::DeleteAll() {
    return Change([](SettingsBackend& b) { return b.DeleteAll(); });
}

StoreState Settings::State() { return Combined(Backend()); }

std::string Settings::Problem() {
    SettingsBackend& b = Backend();
    // The backend's own trouble is told first, even when State() reports a worse state of the data
    // folder.
    if (b.State() != StoreState::Ok) return b.Problem();
    switch (DataFolderPersistState()) {
        case StoreState::Failing: return "the browser's storage (IndexedDB) does not take the data now";
        case StoreState::Volatile: return "the browser gives this page no storage (IndexedDB) it can read";
        case StoreState::Ok:
        case StoreState::Unreadable: break;
    }
    return {};
}

std::string Settings::Recovered() { return Backend().Recovered(); }

std::string Settings::DamagedFileKept() { return Backend().DamagedFileKept(); }

size_t Settings::DamagedRowsRead() { return Backend().DamagedRowsRead(); }

bool Settings::Retry() {
    return Change([](SettingsBackend& b) {
        // The backend goes first, so that a new copy of the folder can hold what it has just
        // written.
        if (!b.Retry()) return false;
        if (DataFolderPersistState() != StoreState::Failing) return true;
        PersistDataFolder();  // copies again; Poll hears how it ended
        return false;
    });
}

void Settings::Poll() {
    // Looks at Current() and not Backend(), so polling does not open a database.
    if (Current()) TellChange(Combined(*Current()));
}

// Replaces the earlier listener; an empty function ends the calls. The current state is not told
// here, so ask State() for it.
void Settings::SetStateListener(std::function<void(StoreState)> listener) {
    Listener() = std::move(listener);
}

}  // namespace reef
