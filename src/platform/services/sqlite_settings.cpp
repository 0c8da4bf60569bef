#include "platform/services/sqlite_settings.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/settings_recovery.h"
#include "platform/services/settings_salvage.h"

namespace reef {
namespace fs = std::filesystem;
namespace {

// Why an open failed: the file is not ours (move it aside), or it cannot be used right now
// (locked, no permission, no space): never touch a file that may hold good data.
enum class Fault { None, NotOurs, Unavailable };

struct OpenResult {
    sqlite3* db = nullptr;
    Fault fault = Fault::None;
    std::string reason;
};

// Runs a statement and returns the text of the first column of its first row (empty when
// it yields no row); returns the SQLite result code.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    out.clear();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

Fault Classify(int rc, const std::string& path) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Fault::NotOurs;
        case SQLITE_CANTOPEN: {
            // A directory (or device) where the file should be is in the way; anything else
            // (missing folder, permissions) is not the file's fault.
            std::error_code ec;
            auto st = fs::status(path, ec);
            return !ec && fs::exists(st) && !fs::is_regular_file(st) ? Fault::NotOurs
                                                                     : Fault::Unavailable;
        }
        default:
            return Fault::Unavailable;
    }
}

// Opens path for reading and writing (creating it when absent), waiting up to waitMs for a
// lock another program holds.
OpenResult TryOpen(const std::string& path, int waitMs) {
    OpenResult r;
    int rc =
        sqlite3_open_v2(path.c_str(), &r.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string why) {
        r.fault = code == SQLITE_OK ? Fault::NotOurs : Classify(code, path);
        r.reason = std::move(why);
        if (code != SQLITE_OK) r.reason += std::string(": ") + sqlite3_errstr(code);
        sqlite3_close(r.db);
        r.db = nullptr;
        return r;
    };
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(r.db, 1);
    sqlite3_busy_timeout(r.db, waitMs);

    std::string text;
    // The first read of the file: garbage fails here with "not a database".
    if ((rc = QueryText(r.db, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc, "check");
    if (text != "ok") return fail(SQLITE_OK, "integrity check: " + text);
    if ((rc = QueryText(r.db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
        return fail(rc, "journal mode");
    if (text != "wal") Log::Warning("settings: {} runs in journal mode {}, not wal", path, text);
    // In WAL mode NORMAL keeps every committed write across a killed process; only a power
    // loss may drop the latest writes, never tear one.
    sqlite3_exec(r.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

    if ((rc = QueryText(
             r.db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='settings'", text)) !=
        SQLITE_OK)
        return fail(rc, "schema");
    if (!text.empty()) {
        // Ours is the table with our columns, however its CREATE text was spaced or cased.
        if ((rc = QueryText(r.db,
                            "SELECT group_concat(lower(name) || ':' || pk, ',') FROM "
                            "(SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid)",
                            text)) != SQLITE_OK)
            return fail(rc, "schema");
        if (text != "key:1,type:0,value:0") return fail(SQLITE_OK, "unexpected columns " + text);
        return r;
    }
    if ((rc = QueryText(r.db, "SELECT count(*) FROM sqlite_master", text)) != SQLITE_OK)
        return fail(rc, "schema");
    if (text != "0") return fail(SQLITE_OK, "no settings table");
    if ((rc = sqlite3_exec(r.db, SqliteSettings::kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "create table");
    return r;
}

// TryOpen, unless an injected refusal is still due (counted down).
OpenResult TryOpenUnlessRefused(const std::string& path, int waitMs, int& refused) {
    if (refused <= 0) return TryOpen(path, waitMs);
    --refused;
    OpenResult r;
    r.fault = Fault::Unavailable;
    r.reason = "open: attempt to write a readonly database (injected)";
    return r;
}

// A free name beside path for the unusable file: "<path>.broken-YYYYMMDD-HHMMSS[-N]".
std::string AsideName(const std::string& path) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".broken-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Renames the database and its side files; returns the new name, empty when it failed.
std::string MoveAside(const std::string& path) {
    std::string target = AsideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("settings: cannot move {} aside: {}", path, ec.message());
        return {};
    }
    // A stale WAL left under the old name would be replayed into the fresh database.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + side, ec)) continue;
        fs::rename(path + side, target + side, ec);
        if (ec) fs::remove(path + side, ec);
    }
    return target;
}

// Opens an existing file for reading only: where the folder or the file cannot be written
// (read-only folder, a file of another user) the values can still be read. When the
// write-ahead log cannot be set up, a cleanly closed file (no log beside it) is read as it
// stands on disk.
sqlite3* OpenForReading(const std::string& path, std::string& reason) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        reason = "there is no database file to read";
        return nullptr;
    }
    std::string uri = "file:" + path;
    std::vector<std::string> tries{uri + "?mode=ro"};
    if (!fs::exists(path + "-wal", ec)) tries.push_back(uri + "?immutable=1");
    for (const std::string& u : tries) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(u.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, SqliteSettings::kOpenWaitMs);
            std::string text;
            rc = QueryText(db, "SELECT count(*) FROM settings", text);
            if (rc == SQLITE_OK) return db;
        }
        reason = sqlite3_errstr(rc);
        sqlite3_close(db);
    }
    return nullptr;
}

// A stored value as SQLite holds it: a tool that edited a row may have left the text as a
// BLOB, or a number under another type name. Nothing stored is ever taken for absent (the
// caller would write over it unseen).
std::optional<SettingValue> ColumnValue(sqlite3_stmt* st, int col, std::string_view type,
                                        std::string_view key) {
    std::optional<SettingValue> out;
    int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_INTEGER && type != "float") {
        out = static_cast<int64_t>(sqlite3_column_int64(st, col));
    } else if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        out = sqlite3_column_double(st, col);
    } else if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
        const void* bytes = storage == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(st, col))
                                : sqlite3_column_blob(st, col);
        size_t n = static_cast<size_t>(sqlite3_column_bytes(st, col));
        out = bytes ? std::string(static_cast<const char*>(bytes), n) : std::string();
    }
    bool matches = (type == "int" && storage == SQLITE_INTEGER) ||
                   (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) ||
                   (type == "string" && storage == SQLITE_TEXT);
    if (!matches)
        Log::Warning("settings: \"{}\" holds a value that does not match its type {} ({})", key, type,
                     out ? "read as it is stored" : "no value");
    return out;
}

void BindKey(sqlite3_stmt* st, std::string_view key) {
    // An empty view may have no data pointer, which SQLite would store as NULL.
    sqlite3_bind_text(st, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path, OpenOptions options) {
    std::unique_ptr<SqliteSettings> s(new SqliteSettings);
    s->path_ = path;
    s->refusedOpens_ = options.refusedWritableOpens;
    std::error_code ec;
    // A link whose target is gone (an unmounted drive, a moved folder) would have SQLite
    // make a fresh file at the target: the save is elsewhere, not lost.
    if (fs::is_symlink(path, ec) && !fs::exists(path, ec)) {
        std::string target = fs::read_symlink(path, ec).string();
        s->Fail(StoreState::Unreadable, fmt::format("{} is a link to {}, which does not exist", path, target));
        return s;
    }
    if (auto parent = fs::path(path).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    OpenResult r = TryOpenUnlessRefused(path, kOpenWaitMs, s->refusedOpens_);
    std::map<std::string, SettingValue, std::less<>> salvaged;
    if (r.fault == Fault::NotOurs) {
        s->movedAside_ = MoveAside(path);
        if (!s->movedAside_.empty()) {
            Log::Warning(
                "settings: {} was not a usable settings database ({}); moved it to {} "
                "and started a fresh one",
                path, r.reason, s->movedAside_);
            salvaged = SalvageSettingsRows(s->movedAside_);
            r = TryOpen(path, kOpenWaitMs);
        }
    }
    if (r.fault == Fault::None) {
        s->db_ = r.db;
        if (s->Prepare() && s->LoadAll(s->db_)) {
            s->fileBacked_ = true;
            sqlite3_busy_timeout(s->db_, kWriteWaitMs);
            if (!s->movedAside_.empty()) s->TakeInSalvage(std::move(salvaged));
            s->TakeInRecovery();
            return s;
        }
        r.reason = sqlite3_errmsg(s->db_);
        s->Close();
    }
    // Not writable now: read what is there, keep every change in memory and write it all
    // once the file takes writes again (Retry).
    std::string why;
    if (sqlite3* ro = OpenForReading(path, why)) {
        bool loaded = s->LoadAll(ro);
        sqlite3_close(ro);
        if (loaded) {
            s->fileBacked_ = true;
            s->resync_ = true;
            s->Fail(StoreState::Failing, fmt::format("{} cannot be written ({})", path, r.reason));
            s->TakeInRecovery();
            return s;
        }
    }
    s->values_.clear();
    s->Fail(StoreState::Unreadable, fmt::format("{} cannot be read ({}; {})", path, r.reason, why));
    return s;
}

std::unique_ptr<SqliteSettings> SqliteSettings::OpenInMemory() {
    std::unique_ptr<SqliteSettings> s(new SqliteSettings);
    if (sqlite3_open_v2(":memory:", &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(s->db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !s->Prepare()) {
        // Only an out-of-memory condition gets here; the values live in the map alone.
        Log::Error("settings: cannot create an in-memory store");
    }
    return s;
}

SqliteSettings::~SqliteSettings() {
    Finish();
    Close();
}

bool SqliteSettings::Finish() {
    if (finished_) return finishedOk_;
    finished_ = true;
    if (!HasPending() || path_.empty() || state_ == StoreState::Unreadable) return true;
    // The last chance: wait a little longer for a lock to clear.
    if (db_) sqlite3_busy_timeout(db_, kOpenWaitMs);
    if (Flush(kOpenWaitMs)) return true;
    // Still refused: keep what was not stored beside the store, for the next start.
    PendingChanges changes;
    changes.clearAll = clearAll_;
    std::set<std::string, std::less<>> keys = pending_;
    if (resync_)
        for (const auto& [key, value] : values_) keys.insert(key);
    for (const std::string& key : keys) {
        auto it = values_.find(key);
        if (it != values_.end())
            changes.set.emplace(key, it->second);
        else
            changes.deleted.insert(key);
    }
    std::string file = RecoveryPath(path_);
    std::string why;
    finishedOk_ = WriteRecoveryFile(file, changes, why);
    if (finishedOk_) PersistDataFolder();
    if (finishedOk_)
        Log::Error("settings: {} change(s) could not be written to {} ({}); kept them in {} for the next start",
                   changes.Count(), path_, problem_, file);
    else
        Log::Error("settings: {} change(s) could not be written to {} ({}) nor kept in {} ({}); they are lost",
                   changes.Count(), path_, problem_, file, why);
    return finishedOk_;
}

void SqliteSettings::TakeInSalvage(std::map<std::string, SettingValue, std::less<>> rows) {
    rowsRead_ = rows.size();
    if (rows.empty()) {
        Log::Error("settings: nothing could be read back from the damaged file, kept at {}", movedAside_);
        return;
    }
    for (auto& [key, value] : rows) {
        pending_.insert(key);
        values_.insert_or_assign(key, std::move(value));
    }
    recovered_ = fmt::format("{} value(s) read back from the damaged file, kept at {}", rows.size(), movedAside_);
    Log::Warning("settings: {}", recovered_);
    Flush(kOpenWaitMs);
}

void SqliteSettings::TakeInRecovery() {
    std::string file = RecoveryPath(path_);
    std::string why;
    std::optional<PendingChanges> changes = ReadRecoveryFile(file, why);
    if (!changes) {
        if (!why.empty()) Log::Error("settings: {} cannot be taken in ({}); left as it is", file, why);
        return;
    }
    if (changes->clearAll) {
        values_.clear();
        pending_.clear();
        clearAll_ = true;
    }
    for (auto& [key, value] : changes->set) {
        values_.insert_or_assign(key, value);
        pending_.insert(key);
    }
    for (const std::string& key : changes->deleted) {
        values_.erase(key);
        pending_.insert(key);
    }
    if (!recovered_.empty()) recovered_ += "; ";
    recovered_ += fmt::format("{} change(s) an earlier run could not store, from {}", changes->Count(), file);
    Log::Warning("settings: took in {}", recovered_);
    // The file goes once its changes are in the store (now or at a later retry): taken in
    // twice, it would put old values over newer ones.
    recoveryFileDue_ = true;
    Flush(kOpenWaitMs);
}

void SqliteSettings::Close() {
    for (sqlite3_stmt** st : {&read_, &write_, &has_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteSettings::Fail(StoreState state, std::string problem) {
    if (state_ != state || problem_ != problem) {
        if (state == StoreState::Unreadable)
            Log::Error("settings: {}", problem);
        else
            Log::Error("settings: {}; changes are kept in memory and written when it works again", problem);
    }
    state_ = state;
    problem_ = std::move(problem);
}

bool SqliteSettings::Prepare() {
    auto prep = [&](const char* sql, sqlite3_stmt*& st) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) ==
               SQLITE_OK;
    };
    return prep("SELECT type, value FROM settings WHERE key = ?1", read_) &&
           prep(
               "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
               "DO UPDATE SET type = excluded.type, value = excluded.value",
               write_) &&
           prep("SELECT 1 FROM settings WHERE key = ?1", has_) &&
           prep("DELETE FROM settings WHERE key = ?1", delete_) &&
           prep("DELETE FROM settings", deleteAll_);
}

bool SqliteSettings::LoadAll(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
        return false;
    std::map<std::string, SettingValue, std::less<>> values;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key = k ? std::string(k, static_cast<size_t>(sqlite3_column_bytes(st, 0))) : "";
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (auto v = ColumnValue(st, 2, t ? t : "", key)) values.emplace(std::move(key), std::move(*v));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return false;
    values_ = std::move(values);
    return true;
}

bool SqliteSettings::Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool SqliteSettings::WriteRow(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        BindKey(delete_, key);
        return Step(delete_);
    }
    BindKey(write_, key);
    const SettingValue& value = it->second;
    if (auto* i = std::get_if<int64_t>(&value)) {
        sqlite3_bind_text(write_, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int64(write_, 3, *i);
    } else if (auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_text(write_, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(write_, 3, *d);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(write_, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(write_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Step(write_);
}

bool SqliteSettings::Flush(int waitMs) {
    if (state_ == StoreState::Unreadable) return false;
    if (!HasPending()) return true;
    if (!db_) {
        // Opened for reading only: try the file for writing again.
        OpenResult r = TryOpenUnlessRefused(path_, waitMs, refusedOpens_);
        if (r.fault != Fault::None) {
            Fail(StoreState::Failing, fmt::format("{} cannot be written ({})", path_, r.reason));
            return false;
        }
        db_ = r.db;
        if (!Prepare()) {
            Fail(StoreState::Failing, fmt::format("{} cannot be written ({})", path_, sqlite3_errmsg(db_)));
            Close();
            return false;
        }
        sqlite3_busy_timeout(db_, kWriteWaitMs);
    }
    if (resync_) {
        // Everything read at the start goes back with the changes: the file may have been
        // replaced meanwhile, and the map holds the whole store.
        for (const auto& [key, value] : values_) pending_.insert(key);
    }
    // One change is one statement; several (after a failure) go in one transaction, so the
    // file holds all of them or none.
    bool batch = pending_.size() + clearAll_ > 1;
    bool ok = !batch || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && clearAll_) ok = Step(deleteAll_);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = WriteRow(*it);
    if (ok && batch) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::string why = sqlite3_errmsg(db_);
        if (batch) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Fail(StoreState::Failing, fmt::format("writing to {} failed ({})", path_.empty() ? ":memory:" : path_, why));
        return false;
    }
    pending_.clear();
    clearAll_ = false;
    resync_ = false;
    if (recoveryFileDue_ && RemoveRecoveryFile(RecoveryPath(path_))) recoveryFileDue_ = false;
    if (!path_.empty()) PersistDataFolder();  // committed: now make it durable
    if (state_ != StoreState::Ok) Log::Info("settings: {} takes writes again; every change is stored", path_);
    state_ = StoreState::Ok;
    problem_.clear();
    return true;
}

std::optional<SettingValue> SqliteSettings::Read(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SqliteSettings::Write(std::string_view key, const SettingValue& value) {
    // SQLite stores NaN as NULL, which the table refuses.
    if (auto* d = std::get_if<double>(&value); d && std::isnan(*d)) {
        Log::Warning("settings: refused to store NaN under \"{}\"", key);
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    pending_.insert(std::string(key));
    return Flush(kWriteWaitMs);
}

bool SqliteSettings::Has(std::string_view key) { return values_.find(key) != values_.end(); }

bool SqliteSettings::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end() && pending_.empty()) return state_ != StoreState::Unreadable;
    if (it != values_.end()) values_.erase(it);
    pending_.insert(std::string(key));
    return Flush(kWriteWaitMs);
}

bool SqliteSettings::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
    return Flush(kWriteWaitMs);
}

bool SqliteSettings::Retry() { return Flush(kWriteWaitMs); }

void SqliteSettings::LimitPages(int pages) {
    if (!db_) return;
    std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string SqliteSettings::JournalMode() {
    std::string mode;
    if (db_) QueryText(db_, "PRAGMA journal_mode", mode);
    return mode;
}

}  // namespace reef
