// The settings database: one SQLite file (WAL mode), or an in-memory database for tests.
//
// Every value is held in memory as well, so reading never touches the disk and a store
// that stops taking writes (locked by another program, read-only folder, full disk) loses
// nothing: each change is kept and written, all together in one transaction, as soon as
// the file takes writes again (on the next change or Retry); what the file still refuses
// when the store closes goes to a recovery file beside it (Finish). A write never waits more
// than kWriteWaitMs for a lock. Every write is a single statement or one transaction, so a
// process killed at any moment leaves each key with one complete value that some write put
// there. A file that is not a usable settings database is moved aside and a fresh one is
// started; a file that cannot be read at all is never replaced (State() is Unreadable).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/services/settings_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace reef {

class SqliteSettings final : public SettingsBackend {
  public:
    // The table as this program creates it; part of the file format. A table of that name
    // with the same columns (key as primary key, type, value) is ours however it is spaced.
    static constexpr const char* kSchema =
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
        "(type IN ('int','float','string')), value NOT NULL)";
    // How long a write waits for a lock another program holds (the game must not freeze).
    static constexpr int kWriteWaitMs = 20;
    // How long opening, and the last write at closing, wait for such a lock.
    static constexpr int kOpenWaitMs = 2000;

    // Opens (creating when absent) the database file at path and reads every value. A file
    // that is not ours (not a database, corrupt, other columns) is renamed with a timestamp
    // and replaced by a fresh database, into which every row that can still be read from
    // the damaged file's bytes is put back (settings_salvage.h). A file that can be read but not written gives a
    // Failing store with its values; one that cannot be read at all (locked, no permission,
    // a link to nothing) an Unreadable store, and the file is left as it is.
    //
    // Changes an earlier run could not write before it closed come back from the recovery
    // file beside the store (settings_recovery.h) and are written at once; the file is
    // removed once they are stored.
    struct OpenOptions {
        // Faults to inject (tests): the first this many opens of the file for writing
        // fail as in a read-only folder, whatever the permissions (which bind no root).
        int refusedWritableOpens = 0;
    };
    static std::unique_ptr<SqliteSettings> Open(const std::string& path, OpenOptions options);
    static std::unique_ptr<SqliteSettings> Open(const std::string& path) { return Open(path, {}); }
    static std::unique_ptr<SqliteSettings> OpenInMemory();
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    std::optional<SettingValue> Read(std::string_view key) override;
    bool Write(std::string_view key, const SettingValue& value) override;
    bool Has(std::string_view key) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    StoreState State() const override { return state_; }
    std::string Problem() const override { return problem_; }
    bool Retry() override;
    // Writes what is pending, waiting up to kOpenWaitMs for a lock; when the file still
    // refuses, keeps the changes in the recovery file. False only when even that failed.
    // Closing the store does it too.
    bool Finish() override;
    std::string Recovered() const override { return recovered_; }
    std::string DamagedFileKept() const override { return movedAside_; }
    size_t DamagedRowsRead() const override { return rowsRead_; }

    // True when the values come from the file given to Open.
    bool IsFileBacked() const { return fileBacked_; }
    // Where the unusable file found by Open was moved (empty when nothing was moved).
    const std::string& MovedAsidePath() const { return movedAside_; }
    // The journal mode SQLite reports ("wal" for a file, "memory" in memory).
    std::string JournalMode();
    // Caps the file at this many pages, as a full disk would (tests).
    void LimitPages(int pages);

  private:
    SqliteSettings() = default;
    bool Prepare();
    bool LoadAll(sqlite3* db);
    bool Step(sqlite3_stmt* st);
    bool WriteRow(std::string_view key);
    // Writes every pending change; false (changes still pending) when the file refused.
    bool Flush(int waitMs);
    bool HasPending() const { return !pending_.empty() || clearAll_; }
    void Fail(StoreState state, std::string problem);
    void Close();
    // Takes in the changes of the recovery file beside the store, if there is one.
    void TakeInRecovery();
    // Takes in the rows read back from the damaged file that was moved aside.
    void TakeInSalvage(std::map<std::string, SettingValue, std::less<>> rows);

    std::string path_;  // empty for an in-memory store
    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::map<std::string, SettingValue, std::less<>> values_;  // every value, as last set
    std::set<std::string, std::less<>> pending_;  // keys changed since the file last took a write
    bool clearAll_ = false;  // a DeleteAll is pending
    bool resync_ = false;    // opened for reading only: write back every value once writable
    bool fileBacked_ = false;
    StoreState state_ = StoreState::Ok;
    std::string problem_;
    std::string movedAside_;
    int refusedOpens_ = 0;          // injected refusals still due
    bool recoveryFileDue_ = false;  // a recovery file is taken in: remove it once stored
    bool finished_ = false;
    bool finishedOk_ = true;
    std::string recovered_;
    size_t rowsRead_ = 0;  // rows read back from the file moved aside
};

}  // namespace reef
