#include "platform/services/sqlite_settings.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>

#include "platform/core/log.h"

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

OpenResult TryOpen(const std::string& path) {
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
    sqlite3_busy_timeout(r.db, 2000);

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

void BindKey(sqlite3_stmt* st, std::string_view key) {
    // An empty view may have no data pointer, which SQLite would store as NULL.
    sqlite3_bind_text(st, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const std::string& path) {
    std::unique_ptr<SqliteSettings> s(new SqliteSettings);
    std::error_code ec;
    if (auto parent = fs::path(path).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    OpenResult r = TryOpen(path);
    if (r.fault == Fault::NotOurs) {
        s->movedAside_ = MoveAside(path);
        if (!s->movedAside_.empty()) {
            Log::Warning(
                "settings: {} was not a usable settings database ({}); moved it to {} "
                "and started a fresh one",
                path, r.reason, s->movedAside_);
            r = TryOpen(path);
        }
    }
    if (r.fault == Fault::None) {
        s->db_ = r.db;
        s->fileBacked_ = true;
        if (s->Prepare()) return s;
        r.reason = sqlite3_errmsg(s->db_);
    }
    Log::Error("settings: cannot use {} ({}); settings live in memory for this run", path,
               r.reason);
    auto mem = OpenInMemory();
    mem->movedAside_ = s->movedAside_;
    return mem;
}

std::unique_ptr<SqliteSettings> SqliteSettings::OpenInMemory() {
    std::unique_ptr<SqliteSettings> s(new SqliteSettings);
    if (sqlite3_open_v2(":memory:", &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(s->db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !s->Prepare()) {
        // Only an out-of-memory condition gets here; the statements stay null and every
        // operation reports failure instead of crashing.
        Log::Error("settings: cannot create an in-memory store");
    }
    return s;
}

SqliteSettings::~SqliteSettings() {
    for (sqlite3_stmt* st : {read_, write_, has_, delete_, deleteAll_}) sqlite3_finalize(st);
    sqlite3_close(db_);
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

bool SqliteSettings::Exec(sqlite3_stmt* st, const char* what, std::string_view key) {
    if (!st) return false;
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) return true;
    Log::Error("settings: {} of \"{}\" failed: {}", what, key, sqlite3_errmsg(db_));
    return false;
}

std::optional<SettingValue> SqliteSettings::Read(std::string_view key) {
    if (!read_) return std::nullopt;
    BindKey(read_, key);
    std::optional<SettingValue> out;
    int rc = sqlite3_step(read_);
    if (rc == SQLITE_ROW) {
        const unsigned char* typeText = sqlite3_column_text(read_, 0);
        std::string_view type = typeText ? reinterpret_cast<const char*>(typeText) : "";
        int storage = sqlite3_column_type(read_, 1);
        // The value is read by how SQLite holds it: a tool that edited a row may have left
        // the text as a BLOB, or a number under another type name. Nothing stored is ever
        // taken for absent (the caller would write over it unseen).
        if (storage == SQLITE_INTEGER && type != "float") {
            out = static_cast<int64_t>(sqlite3_column_int64(read_, 1));
        } else if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            out = sqlite3_column_double(read_, 1);
        } else if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
            const void* bytes =
                storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(read_, 1))
                                       : sqlite3_column_blob(read_, 1);
            size_t n = static_cast<size_t>(sqlite3_column_bytes(read_, 1));
            out = bytes ? std::string(static_cast<const char*>(bytes), n) : std::string();
        }
        bool matches = (type == "int" && storage == SQLITE_INTEGER) ||
                       (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) ||
                       (type == "string" && storage == SQLITE_TEXT);
        if (!matches)
            Log::Warning("settings: \"{}\" holds a value that does not match its type {} ({})", key,
                         type, out ? "read as it is stored" : "no value");
    } else if (rc != SQLITE_DONE) {
        Log::Error("settings: read of \"{}\" failed: {}", key, sqlite3_errmsg(db_));
    }
    sqlite3_reset(read_);
    sqlite3_clear_bindings(read_);
    return out;
}

bool SqliteSettings::Write(std::string_view key, const SettingValue& value) {
    if (!write_) return false;
    BindKey(write_, key);
    if (auto* i = std::get_if<int64_t>(&value)) {
        sqlite3_bind_text(write_, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int64(write_, 3, *i);
    } else if (auto* d = std::get_if<double>(&value)) {
        // SQLite stores NaN as NULL, which the table refuses.
        if (std::isnan(*d)) {
            sqlite3_clear_bindings(write_);
            Log::Warning("settings: refused to store NaN under \"{}\"", key);
            return false;
        }
        sqlite3_bind_text(write_, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(write_, 3, *d);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(write_, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(write_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Exec(write_, "write", key);
}

bool SqliteSettings::Has(std::string_view key) {
    if (!has_) return false;
    BindKey(has_, key);
    bool found = sqlite3_step(has_) == SQLITE_ROW;
    sqlite3_reset(has_);
    sqlite3_clear_bindings(has_);
    return found;
}

bool SqliteSettings::Delete(std::string_view key) {
    if (!delete_) return false;
    BindKey(delete_, key);
    return Exec(delete_, "delete", key);
}

bool SqliteSettings::DeleteAll() { return Exec(deleteAll_, "delete", "*"); }

std::string SqliteSettings::JournalMode() {
    std::string mode;
    if (db_) QueryText(db_, "PRAGMA journal_mode", mode);
    return mode;
}

}  // namespace reef
