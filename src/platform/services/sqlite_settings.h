// The settings database: one SQLite file (WAL mode), or an in-memory database for tests.
//
// Every write is a single statement in its own transaction, so a process killed at any
// moment leaves each key with one complete value that some write put there. A file that
// is not a usable settings database is moved aside and a fresh one is started.
#pragma once

#include <memory>
#include <string>

#include "platform/services/settings_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace reef {

class SqliteSettings final : public SettingsBackend {
  public:
    // The table, exactly as it is stored in the file; part of the file format.
    static constexpr const char* kSchema =
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
        "(type IN ('int','float','string')), value NOT NULL)";

    // Opens (creating when absent) the database file at path. A file that cannot be opened
    // as ours (not a database, corrupt, a settings table with other columns) is renamed with a timestamp and
    // replaced by a fresh database. Never fails: when no file can be used at all (locked,
    // no permission) the store lives in memory for this run and the error is logged.
    static std::unique_ptr<SqliteSettings> Open(const std::string& path);
    static std::unique_ptr<SqliteSettings> OpenInMemory();
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    std::optional<SettingValue> Read(std::string_view key) override;
    bool Write(std::string_view key, const SettingValue& value) override;
    bool Has(std::string_view key) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;

    // True when the values live in the file given to Open (false after a fallback).
    bool IsFileBacked() const { return fileBacked_; }
    // Where the unusable file found by Open was moved (empty when nothing was moved).
    const std::string& MovedAsidePath() const { return movedAside_; }
    // The journal mode SQLite reports ("wal" for a file, "memory" in memory).
    std::string JournalMode();

  private:
    SqliteSettings() = default;
    bool Prepare();
    bool Exec(sqlite3_stmt* st, const char* what, std::string_view key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool fileBacked_ = false;
    std::string movedAside_;
};

}  // namespace reef
