// The storage behind the settings facade: typed values by key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace reef {

// A stored value: an integer, a floating-point number or a text. The alternative is the
// value's type; it is stored with the value and comes back unchanged.
using SettingValue = std::variant<int64_t, double, std::string>;

// Whether the store keeps what is written; in order, each worse than the one before.
enum class StoreState {
    Ok,          // every write so far reached the store
    Failing,     // the store refuses writes for now; changes are kept until it takes them
    Volatile,    // there is no store to keep anything in (a browser page without storage):
                 // play goes on in memory, and nothing stored was read or written over
    Unreadable,  // the store could not be read at the start; nothing in it was touched
};

class SettingsBackend {
  public:
    virtual ~SettingsBackend() = default;
    // The value under key, or nothing when the key is absent (or unreadable).
    virtual std::optional<SettingValue> Read(std::string_view key) = 0;
    // Stores value under key, replacing any earlier value and type; false when it failed.
    virtual bool Write(std::string_view key, const SettingValue& value) = 0;
    virtual bool Has(std::string_view key) = 0;
    // Removes one key; false only when the removal failed (an absent key is no failure).
    virtual bool Delete(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    virtual StoreState State() const { return StoreState::Ok; }
    // What is wrong while the state is not Ok (for the log and the player).
    virtual std::string Problem() const { return {}; }
    // Tries the changes kept since a failed write again; true when none is left.
    virtual bool Retry() { return true; }
    // The last chance before the store closes: writes what is pending, or keeps it where
    // the next start takes it in; false when a change could be kept nowhere.
    virtual bool Finish() { return true; }
    // What the store brought back at its start that an earlier run could not store (a
    // recovery file, a damaged file's rows), for the player; empty when nothing.
    virtual std::string Recovered() const { return {}; }
    // Where a damaged store file found at the start was kept (empty when none was), and
    // how many of its rows could be read back (none: the player must hear of it first).
    virtual std::string DamagedFileKept() const { return {}; }
    virtual size_t DamagedRowsRead() const { return 0; }
};

}  // namespace reef
