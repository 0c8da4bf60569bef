// The game's settings store: int, float and text values by key, kept across runs.
//
// A static facade over a replaceable backend. The first use opens the default database,
// "<DataFolder()>/settings.db"; tests call OpenInMemory() first.
//
// Reading a key stored with another type:
//   - GetInt of a float value: the value truncated toward zero when it is finite and fits
//     in 32 bits, else the default.
//   - GetInt of an int value that does not fit in 32 bits: the default.
//   - GetFloat of an int value: the value converted to float.
//   - GetString of a number, GetInt or GetFloat of a text: the default (texts are never
//     parsed as numbers, numbers never printed as texts).
// A Set replaces the key's value and its type.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/settings_backend.h"

namespace reef {

class Settings {
  public:
    // Uses the database file at path (see SqliteSettings::Open: never fails, may fall back).
    static void Open(const std::string& path);
    // Uses "<DataFolder()>/settings.db".
    static void OpenDefault();
    // Uses a fresh, empty in-memory store (tests, --reset previews).
    static void OpenInMemory();
    // Uses any other backend (a platform's own preference store, a test double).
    static void SetBackend(std::unique_ptr<SettingsBackend> backend);
    // Closes the store (its last write, see SettingsBackend::Finish); the next use opens
    // the default database again. False when changes of this run could be kept nowhere.
    static bool Close();
    // The backend in use, opening the default database when none is.
    static SettingsBackend& Backend();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Each setter is one durable write; false (and an error in the log) when the store
    // refused it for now: the value is kept (reads return it) and written with the next
    // change or Retry.
    static bool SetInt(std::string_view key, int value);
    // NaN is refused (false, warning): it has no stored form.
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    // Whether writes reach the store (see StoreState), and what is wrong when they do not.
    static StoreState State();
    static std::string Problem();
    // Writes the changes a failed write left pending; true when none is left.
    static bool Retry();
    // What the store brought back at its start (SettingsBackend::Recovered).
    static std::string Recovered();
    // Where a damaged store was kept, and how many of its rows came back (SettingsBackend).
    static std::string DamagedFileKept();
    static size_t DamagedRowsRead();
    // Called whenever the state changes (a write failed, or the store took writes again).
    static void SetStateListener(std::function<void(StoreState)> listener);
    // Tells the listener of a change that came without a write or Retry: a store may take
    // writes again on its own, and in the browser the copy of the data folder that a write
    // started ends later. The frame loop calls it once a frame.
    static void Poll();

    static bool Has(std::string_view key);
    static bool Delete(std::string_view key);
    static bool DeleteAll();
};

}  // namespace reef
