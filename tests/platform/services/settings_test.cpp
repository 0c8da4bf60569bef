/*
 * Exercises the settings store at two levels: the static facade with its typed getters, setters
 * and defaults, and the SQLite store beneath it, which returns a stored value or nothing. The
 * fixture tests run the facade on a fresh in-memory store, while the file tests prepare a path in
 * a temporary folder, open a store on it and check what was kept, moved aside or logged. Files are
 * often built or inspected over a plain SQLite connection, so the on-disk format is checked apart
 * from the store's own reading. The facade's store, the data folder and the environment are shared
 * by the whole process, so tests that change them put them back or close them.
 */
#include "platform/services/settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/log.h"
#include "platform/services/data_folder.h"
#include "platform/services/sqlite_settings.h"
#include "platform/services/temp_dir.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs SQL on a database file with a connection of its own.
void RawExec(const std::string& path, const char* sql) {
    // The ASSERT macros return from the enclosing function, which is why this helper returns void;
    // a failure here ends the helper but not the test that called it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing before returning matters: the store opened next finds a finished file with no other
    // connection holding a lock on it.
    sqlite3_close(db);
}

// Names of the files in dir that start with prefix.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    // Looks at the top level only and in no fixed order, so callers should rely on the count or
    // sort the result themselves.
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

// Gives each test an empty in-memory store. The log capture is a member, so it exists before SetUp
// and outlives TearDown, and messages from opening and closing the store fall within it.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { Settings::OpenInMemory(); }
    void TearDown() override { Settings::Close(); }
    LogCapture log_;
};

TEST_F(SettingsTest, RoundTripsEachTypeAndKeepsDefaultsForAbsentKeys) {
    // Nothing has been written yet, so each getter has to hand back the default it was given, and
    // asking must not create the key, as the Has check shows.
    EXPECT_EQ(Settings::GetInt("agree", 7), 7);
    EXPECT_EQ(Settings::GetFloat("_audio_bgm_volume", 1.0f), 1.0f);
    EXPECT_EQ(Settings::GetString("game_language", "EN"), "EN");
    EXPECT_FALSE(Settings::Has("agree"));

    EXPECT_TRUE(Settings::SetInt("agree", 1));
    EXPECT_TRUE(Settings::SetFloat("_audio_bgm_volume", 0.1f));
    EXPECT_TRUE(Settings::SetString("game_language", "ZH"));
    EXPECT_EQ(Settings::GetInt("agree", 0), 1);
    // 0.1 has no exact binary form, so a store that went through shortened decimal text could
    // return a neighbouring float and fail this exact comparison.
    EXPECT_EQ(Settings::GetFloat("_audio_bgm_volume", 1.0f), 0.1f);  // bit for bit
    EXPECT_EQ(Settings::GetString("game_language"), "ZH");
    EXPECT_TRUE(Settings::Has("agree"));
}

TEST_F(SettingsTest, KeepsExtremeAndAwkwardValuesExactly) {
    // The NUL is added as a one-character string of its own because building a std::string from a
    // literal stops at the first NUL. Everything after it is lost if the store handles text by
    // C-string length.
    const std::string text = std::string("中文 \"quotes\" ' ; DROP TABLE settings; --\n") +
                             std::string(1, '\0') + "after nul";
    // If keys were pasted into the SQL text, this one would close the statement and empty the
    // table. The last check, that "min" still exists, would then fail.
    const std::string key = "key'); DELETE FROM settings; --";
    Settings::SetInt("min", std::numeric_limits<int>::min());
    Settings::SetInt("max", std::numeric_limits<int>::max());
    // The smallest positive float is subnormal, but it is an ordinary number as a double, so it
    // survives being widened and narrowed again.
    Settings::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    Settings::SetFloat("inf", std::numeric_limits<float>::infinity());
    Settings::SetString(key, text);
    Settings::SetString("", "empty key");
    Settings::SetString("empty value", "");

    EXPECT_EQ(Settings::GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(Settings::GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(Settings::GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Settings::GetFloat("inf", 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Settings::GetString(key), text);
    EXPECT_EQ(Settings::GetString(""), "empty key");
    // A stored empty string counts as present, so the getter returns it and not the default.
    EXPECT_TRUE(Settings::Has("empty value"));
    EXPECT_EQ(Settings::GetString("empty value", "default"), "");
    EXPECT_TRUE(Settings::Has("min"));
}

TEST_F(SettingsTest, RefusesNaNAndKeepsTheOldValue) {
    Settings::SetFloat("v", 0.5f);
    // SQLite turns a NaN into NULL when it is bound, so it could never be read back as a number.
    // The setter refuses it up front, and the 0.5 written before stays.
    EXPECT_FALSE(Settings::SetFloat("v", std::nanf("")));
    EXPECT_EQ(Settings::GetFloat("v", 0), 0.5f);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "NaN"));
}

TEST_F(SettingsTest, ReadsAcrossTypesByTheDocumentedRules) {
    // One stored value and what each of the three getters should make of it. The getters are
    // called with the defaults -1, -1.0f and "dflt", so those results in a row mean that no
    // conversion applies.
    struct Case {
        const char* what;
        SettingValue stored;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Floats are cut toward zero, so -2.75 gives -2 and not -3. Values outside the int range, such
    // as 1e12 or 2 to the 40th (1099511627776), give the default instead of wrapping; the latter
    // is a power of two and so exact as a float. Numbers never become text, nor text numbers.
    const Case cases[] = {
        {"int", int64_t{42}, 42, 42.0f, "dflt"},
        {"negative float truncates", -2.75, -2, -2.75f, "dflt"},
        {"float truncates", 2.99, 2, 2.99f, "dflt"},
        {"float too big for int", 1e12, -1, 1e12f, "dflt"},
        {"infinite float", std::numeric_limits<double>::infinity(), -1,
         std::numeric_limits<float>::infinity(), "dflt"},
        {"int beyond 32 bits", int64_t{1} << 40, -1, 1099511627776.0f, "dflt"},
        {"numeric text is still text", std::string("12"), -1, -1.0f, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes through the backend because the facade's SetInt takes an int and could not store
        // 2 to the 40th. Reusing one key also makes each case replace a value of possibly another
        // type.
        ASSERT_TRUE(Settings::Backend().Write("k", c.stored));
        EXPECT_EQ(Settings::GetInt("k", -1), c.asInt);
        EXPECT_EQ(Settings::GetFloat("k", -1.0f), c.asFloat);
        EXPECT_EQ(Settings::GetString("k", "dflt"), c.asString);
    }
}

TEST_F(SettingsTest, SetReplacesTypeAndDeleteRemoves) {
    Settings::SetString("k", "text");
    Settings::SetInt("k", 3);
    // SetInt replaced both the value and its type, so the old text is gone, and an int is not
    // turned into text; the default comes back.
    EXPECT_EQ(Settings::GetString("k", "none"), "none");
    EXPECT_EQ(Settings::GetInt("k", 0), 3);

    Settings::SetInt("other", 1);
    EXPECT_TRUE(Settings::Delete("k"));
    // Deleting a key that does not exist counts as success, since the key is absent afterwards
    // either way.
    EXPECT_TRUE(Settings::Delete("never there"));
    EXPECT_FALSE(Settings::Has("k"));
    EXPECT_TRUE(Settings::Has("other"));
    EXPECT_TRUE(Settings::DeleteAll());
    EXPECT_FALSE(Settings::Has("other"));
}

TEST_F(SettingsTest, InMemoryStoresAreIndependentAndFresh) {
    Settings::SetInt("a", 1);
    // Opening again without a Close replaces the current store, and the new one must not see the
    // earlier key.
    Settings::OpenInMemory();
    EXPECT_FALSE(Settings::Has("a"));
}

TEST(SettingsFile, PersistsAcrossOpensInWalModeWithTheDocumentedTable) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    {
        // The inner block destroys this store before the next one opens, so the values below have
        // to come from the file and not from memory.
        auto s = SqliteSettings::Open(path);
        EXPECT_TRUE(s->IsFileBacked());
        EXPECT_EQ(s->JournalMode(), "wal");
        s->Write("gameGameSave+SaveData", std::string("{\"coins\":3000}"));
        s->Write("agree", int64_t{1});
        s->Write("_audio_se_volume", 0.25);
    }
    auto s = SqliteSettings::Open(path);
    EXPECT_TRUE(s->MovedAsidePath().empty());
    EXPECT_EQ(s->Read("gameGameSave+SaveData"), SettingValue(std::string("{\"coins\":3000}")));
    EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
    EXPECT_EQ(s->Read("_audio_se_volume"), SettingValue(0.25));

    // The stored form is part of the file format: check it with a plain connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // typeof reports how SQLite really holds the value, whatever the type column says. Ordering by
    // key gives "_audio_se_volume", "agree", "gameGameSave+SaveData", because '_' sorts before 'a'
    // and 'a' before 'g', hence float, int, string.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, typeof(value) FROM settings ORDER BY key", -1,
                                 &st, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) +
                       "/" + reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"float/real", "int/integer", "string/text"}));
}

TEST(SettingsFile, MovesAsideWhatIsNotOurDatabaseAndStartsFresh) {
    struct Case {
        const char* what;
        // Puts the obstacle at the path before the store opens it; each case gets a temporary
        // folder of its own.
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) {
             // The stream is a temporary, so it is flushed and closed at the end of the statement,
             // before the store opens the file.
             std::ofstream(p, std::ios::binary) << std::string(5000, 'x') << "not sqlite";
         }},
        {"wrong schema",
         [](const std::string& p) {
             // The table has the right name but no type column. Its 'agree' row must not show up
             // in the fresh store, which the Has check below covers.
             RawExec(p,
                     "CREATE TABLE settings (key TEXT, value TEXT); INSERT INTO settings "
                     "VALUES ('agree', '1')");
         }},
        {"someone else's database",
         [](const std::string& p) { RawExec(p, "CREATE TABLE users (name TEXT)"); }},
        {"a directory in the way", [](const std::string& p) { fs::create_directory(p); }},
        {"damaged pages",
         [](const std::string& p) {
             RawExec(p, SqliteSettings::kSchema);
             RawExec(p, "INSERT INTO settings VALUES ('a', 'int', 1)");
             // Overwrite the table's page (page 2) with noise, keep the header intact.
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             // With 4096-byte pages, page 1 covers bytes 0 to 4095, so offset 4096 is the start of
             // page 2. The header and the schema on page 1 stay valid, so the damage shows only
             // when the table's own page is read.
             f.seekp(4096);
             f << std::string(4096, '\x5a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir / "settings.db";
        c.make(path);
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        EXPECT_TRUE(s->IsFileBacked());
        EXPECT_FALSE(s->Has("agree"));
        EXPECT_TRUE(s->Write("agree", int64_t{1}));
        EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
        ASSERT_FALSE(s->MovedAsidePath().empty());
        EXPECT_TRUE(fs::exists(s->MovedAsidePath()));
        // Exactly one entry may carry the prefix: the obstacle is moved once, and nothing else is
        // left under a similar name.
        EXPECT_EQ(FilesStartingWith(dir.Path(), "settings.db.broken-").size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, s->MovedAsidePath()));
    }
}

TEST(SettingsFile, StaleWalOfAMovedFileDoesNotLeakIntoTheFreshOne) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    // A real WAL holding a key, taken from another database before its checkpoint.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "other.db").c_str(), &db), SQLITE_OK);
        // With automatic checkpoints off, the rows written below stay in the WAL instead of being
        // copied into the database file.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, SqliteSettings::kSchema, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO settings VALUES ('stale', 'int', 1)", nullptr, nullptr,
                     nullptr);
        // The copy has to happen while the connection is open, because closing the last connection
        // checkpoints the WAL and removes it. The new name is the one SQLite looks for beside
        // settings.db.
        fs::copy_file(dir / "other.db-wal", path + "-wal");
        sqlite3_close(db);
    }
    // The database itself cannot be opened (a directory is in the way).
    fs::create_directory(path);
    LogCapture log;
    auto s = SqliteSettings::Open(path);
    EXPECT_TRUE(s->IsFileBacked());
    ASSERT_FALSE(s->MovedAsidePath().empty());
    // SQLite pairs a WAL with its database by name alone, so the old one has to move along with
    // what it stood beside; left behind, it could be taken for the fresh file's own log.
    EXPECT_TRUE(fs::exists(s->MovedAsidePath() + "-wal"));
    EXPECT_FALSE(s->Has("stale"));
    EXPECT_TRUE(s->Write("a", int64_t{1}));
    EXPECT_EQ(s->Read("a"), SettingValue(int64_t{1}));
}

TEST(SettingsFile, ARowWhoseValueDoesNotMatchItsTypeReadsAsAbsent) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    RawExec(path, SqliteSettings::kSchema);
    // Each row's type column disagrees with its value: text under 'int', a real number under
    // 'string'.
    RawExec(path, "INSERT INTO settings VALUES ('agree', 'int', 'yes'), ('v', 'string', 2.5)");
    LogCapture log;
    Settings::Open(path);
    // The stored text cannot serve as an int, nor the number 2.5 as a string, so both getters
    // return their defaults, 7 and "d".
    EXPECT_EQ(Settings::GetInt("agree", 7), 7);
    EXPECT_EQ(Settings::GetString("v", "d"), "d");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not match its type"));
    EXPECT_TRUE(Settings::SetInt("agree", 1));  // a write repairs the row
    EXPECT_EQ(Settings::GetInt("agree", 7), 1);
    Settings::Close();
}

TEST(SettingsFile, TextStoredAsABlobOrUnderAnotherTypeIsReadAsStored) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    RawExec(path, SqliteSettings::kSchema);
    // The cast keeps the same bytes but changes the storage class to blob, so the first row
    // differs from a normal string only in how SQLite labels it.
    RawExec(path,
            "INSERT INTO settings VALUES ('blob', 'string', CAST('{\"a\":1}' AS BLOB)), "
            "('named', 'int', '{\"b\":2}'), ('real', 'string', 2.5)");
    LogCapture log;
    auto s = SqliteSettings::Open(path);
    // The result follows how the value is held and not the type column: the blob and the text
    // under 'int' both come back as strings, and 2.5 comes back as a number.
    EXPECT_EQ(s->Read("blob"), SettingValue(std::string("{\"a\":1}")));
    EXPECT_EQ(s->Read("named"), SettingValue(std::string("{\"b\":2}")));
    EXPECT_EQ(s->Read("real"), SettingValue(2.5)) << "a value is never taken for absent";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "read as it is stored"));
}

TEST(SettingsFile, OurTableIsKnownByItsColumnsNotItsSpacing) {
    // Both statements declare the same three columns but differ in case, quoting, spacing and the
    // CHECK clause, so comparing the stored CREATE text with the store's own schema would reject
    // them.
    for (const char* create :
         {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,type TEXT NOT NULL CHECK(type IN "
          "('int','float','string')),value NOT NULL)",
          "create table \"settings\" (\n  key text primary key not null,\n  type text not null,\n"
          "  value not null\n)"}) {
        SCOPED_TRACE(create);
        TempDir dir;
        const std::string path = dir / "settings.db";
        RawExec(path, create);
        RawExec(path, "INSERT INTO settings VALUES ('agree', 'int', 1)");
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        EXPECT_TRUE(s->IsFileBacked());
        EXPECT_TRUE(s->MovedAsidePath().empty()) << "our own file is not moved aside";
        EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
        // Recognising the table is not enough; the store must also be able to replace a row in it
        // as it was declared.
        EXPECT_TRUE(s->Write("agree", int64_t{2}));
        EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{2}));
    }
}

TEST(SettingsFile, AnEmptyFileIsAFreshDatabase) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    // Opening the stream creates a file of zero bytes. SQLite takes such a file for an empty
    // database, so there is nothing to move aside.
    std::ofstream(path, std::ios::binary).flush();
    LogCapture log;
    auto s = SqliteSettings::Open(path);
    EXPECT_TRUE(s->IsFileBacked());
    EXPECT_TRUE(s->MovedAsidePath().empty());
    EXPECT_TRUE(s->Write("a", int64_t{1}));
}

TEST(SettingsFile, AFolderThatCannotBeMadeIsUnreadableNotAFreshStore) {
    TempDir dir;
    dir.Write("plainfile", "x");
    LogCapture log;
    // "plainfile" is a regular file, so no folder can be created beneath it, whatever the user's
    // permissions.
    auto s = SqliteSettings::Open(dir / "plainfile/sub/settings.db");
    EXPECT_FALSE(s->IsFileBacked());
    EXPECT_EQ(s->State(), StoreState::Unreadable);
    EXPECT_FALSE(s->Write("a", int64_t{1})) << "nothing can be stored";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

TEST(SettingsFile, FacadeOpensTheDefaultFileInTheDataFolder) {
    TempDir dir;
    SetDataFolder(dir / "data");
    // Drops any store still open, so that the next call has to open the default one under the
    // folder just set.
    Settings::Close();
    Settings::SetInt("agree", 1);  // first use opens the default store
    Settings::Close();
    SetDataFolder("");
    EXPECT_TRUE(fs::exists(dir / "data/settings.db"));
    Settings::Open(dir / "data/settings.db");
    EXPECT_EQ(Settings::GetInt("agree", 0), 1);
    Settings::Close();
}

TEST(DataFolder, FollowsXdgDataHomeOnlyWhenAbsolute) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv. Later the
    // pointer is only tested for null, to tell whether the variable was set at all.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(DefaultDataFolder(), "/srv/xdg/fishmerge");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);
    // A relative XDG_DATA_HOME is ignored in favour of the folder under HOME, so this test needs
    // HOME to be set.
    EXPECT_EQ(DefaultDataFolder(), std::string(std::getenv("HOME")) + "/.local/share/fishmerge");
    SetDataFolder("/tmp/given");
    EXPECT_EQ(DataFolder(), "/tmp/given");
    SetDataFolder("");
    EXPECT_EQ(DataFolder(), DefaultDataFolder());
    // The environment belongs to the whole process, so it is restored for later tests; a variable
    // that was unset is removed again and not left empty.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace reef
