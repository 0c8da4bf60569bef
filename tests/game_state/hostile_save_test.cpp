// Saves written by other hands (a tool, an editor, an old or broken build): each fault
// costs only the value it touches, and whatever loading changed stays kept in the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "game_state/game_save.h"
#include "platform/core/log.h"
#include "platform/services/json_record.h"
#include "platform/services/settings.h"
#include "platform/services/settings_backend.h"
#include "platform/services/temp_dir.h"

namespace {

// Uses a database file instead of a store in memory, because some tests write their row through a
// second SQLite connection that needs a path to open.
class HostileSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir / "settings.db";
        reef::Settings::Open(path);
        GameSave::Destroy();
    }
    // The store is closed here while dir still exists, since the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override {
        GameSave::Destroy();
        reef::Settings::Close();
    }
    // Stores a row as a tool would, with a connection of its own.
    void RawExec(const std::string& sql) {
        // The store gives up its own connection before the tool's one writes, and is opened again
        // afterwards so that the next Load reads the new row from the file.
        reef::Settings::Close();
        sqlite3* db = nullptr;
        // ASSERT macros need a function that returns void and leave only that function, so a
        // failure here is recorded but does not by itself end the calling test.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        reef::Settings::Open(path);
    }
    static std::string Kept(const std::string& key) { return reef::Settings::GetString(key); }
    reef::testing::TempDir dir;
    std::string path;
};

// Each check looks at the damaged value and, in nearly all cases, at a sound neighbour too, to
// show that the fault did not spread.
struct HostileCase {
    const char* name;
    std::string text;
    std::function<void(const SaveData&)> check;
};

TEST_F(HostileSaveTest, EachFaultCostsOnlyItsValueAndTheOriginalIsKept) {
    const std::vector<HostileCase> cases = {
        {"a text element in levelNowList",
         R"({"unLockLevel":6,"cellNowNum":1,"levelNowList":[3,"2","x",-2,-1,-1,-1,-1],"fishInPoorList":[-1,-1,-1,5,-1,-1,-1,-1]})",
         [](const SaveData& d) {
             // The text "2" reads as the number 2, while "x" is no number and leaves its cell at
             // -1. The -2 at index 3 keeps its place because the elements around it did not move,
             // so it still lines up with the 5 in the other list.
             EXPECT_EQ(d.levelNowList, (std::vector<int>{3, 2, -1, -2, -1, -1, -1, -1}));
             EXPECT_EQ(d.fishInPoorList[3], 5) << "the pool fish stays";
             EXPECT_EQ(d.cellNowNum, 1);
         }},
        {"coins as text", R"({"coins":"123456","unLockLevel":2})",
         [](const SaveData& d) {
             EXPECT_EQ(d.coins, 123456);
             EXPECT_EQ(d.unLockLevel, 2);
         }},
        {"unLockLevel far out of range", R"({"unLockLevel":1e10,"coins":10})",
         [](const SaveData& d) {
             // 1e10 does not fit an int, so it has to be limited before it is converted; the
             // result is the highest level, not a wrapped number.
             EXPECT_EQ(d.unLockLevel, 33);
             EXPECT_EQ(d.coins, 10);
         }},
        {"negative coins", R"({"coins":-50,"mixCount":3})",
         [](const SaveData& d) {
             EXPECT_EQ(d.coins, 0);
             EXPECT_EQ(d.mixCount, 3);
         }},
        {"a member of a newer build", R"({"coins":42,"pets":[1,2]})",
         [](const SaveData& d) { EXPECT_EQ(d.coins, 42); }},
        {"a member given twice", R"({"coins":5,"unLockLevel":2,"coins":7})",
         [](const SaveData& d) {
             EXPECT_EQ(d.coins, 7) << "the last one given, as other readers of JSON take it";
             EXPECT_EQ(d.unLockLevel, 2);
         }},
        {"NaN coins", R"({"coins":NaN,"unLockLevel":2})",
         [](const SaveData& d) {
             EXPECT_EQ(d.coins, 3000) << "no side to clamp to: the default";
             EXPECT_EQ(d.unLockLevel, 2);
         }},
        {"-Infinity coins", R"({"coins":-Infinity,"rpNum":4})",
         [](const SaveData& d) {
             EXPECT_EQ(d.coins, 0) << "out of range below: no balance";
             EXPECT_EQ(d.rpNum, 4);
         }},
        {"1e400 unLockLevel", R"({"unLockLevel":1e400,"coins":11})",
         [](const SaveData& d) {
             EXPECT_EQ(d.unLockLevel, 33) << "out of range above, as 1e10 is";
             EXPECT_EQ(d.coins, 11);
         }},
    };
    // Counts the copies so far, which gives the key expected for the next one: the first goes
    // under kOriginalKey itself, the second under that name with ".2" added, and the ninth with
    // ".9".
    int kept = 0;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the record is reset. The store stays open through the loop, so the copies gather
        // and each must find a free key.
        GameSave::Destroy();
        reef::Settings::SetString(GameSave::kKey, c.text);
        reef::LogCapture log;
        GameSave::Load();
        c.check(GameSave::Data());
        // Saving replaces the text under the main key, so from here on the kept copy is the only
        // place where the original still exists.
        GameSave::Save();
        // Every kept copy is still there, under a key of its own.
        std::string key = kept == 0 ? GameSave::kOriginalKey : std::string(GameSave::kOriginalKey) + "." + std::to_string(kept + 1);
        EXPECT_EQ(Kept(key), c.text);
        EXPECT_TRUE(log.Contains(reef::LogLevel::Warning, key));
        ++kept;
    }
    EXPECT_EQ(Kept(GameSave::kOriginalKey), cases[0].text) << "the first copy was never overwritten";

    // The same text loaded again is not kept twice.
    reef::Settings::SetString(GameSave::kKey, cases[1].text);
    // This text was already kept as the second copy, so Load must find it among the copies and not
    // start a tenth.
    GameSave::Load();
    EXPECT_FALSE(reef::Settings::Has(std::string(GameSave::kOriginalKey) + "." + std::to_string(kept + 1)));
}

TEST_F(HostileSaveTest, OurOwnRecordKeepsNothingAside) {
    GameSave::Data().levelNowList = {3, -1, -1, -1, -1, -1, -1, -1};
    // At or above the best fish held, 3, so loading has nothing to raise. A repair would change
    // the record and put a copy aside, which is what must not happen here.
    GameSave::Data().unLockLevel = 4;
    GameSave::Save();
    GameSave::Destroy();
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().levelNowList[0], 3);
    EXPECT_FALSE(reef::Settings::Has(GameSave::kOriginalKey));
    EXPECT_FALSE(reef::Settings::Has(GameSave::kUnreadableKey));
}

// The brackets are balanced, so the text is well formed, yet 100000 levels could exhaust the stack
// of a reader that calls itself for each one. It is refused as a whole: even the sound coins of 5
// are not taken.
TEST_F(HostileSaveTest, DeepNestingIsUnreadableKeptAndTheGameStarts) {
    std::string text = R"({"dragonNumList":)" + std::string(100000, '[') + std::string(100000, ']') +
                       R"(,"coins":5,"unLockLevel":3})";
    reef::Settings::SetString(GameSave::kKey, text);
    reef::LogCapture log;
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().coins, 3000) << "the defaults stand";
    EXPECT_EQ(Kept(GameSave::kUnreadableKey), text);
    GameSave::Save();
    EXPECT_EQ(Kept(GameSave::kUnreadableKey), text);
}

TEST_F(HostileSaveTest, JsonStoredAsABlobIsRead) {
    // The key is spelled out in the SQL and has to match GameSave::kKey. If the two part, Load
    // finds no row and the coins stay at 3000. The values are given without column names, so they
    // follow the order of the table: key, type, value.
    RawExec(R"(INSERT INTO settings VALUES ('gameGameSave+SaveData', 'string', CAST('{"coins":777,"unLockLevel":1,"levelNowList":[1,-1,-1,-1,-1,-1,-1,-1]}' AS BLOB)))");
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().coins, 777);
    EXPECT_EQ(GameSave::Data().levelNowList[0], 1);
}

TEST_F(HostileSaveTest, JsonUnderAnotherTypeNameIsRead) {
    // The value is JSON text although its type says int, so reading must go by the content and not
    // by the type name.
    RawExec(R"(INSERT INTO settings VALUES ('gameGameSave+SaveData', 'int', '{"coins":778}'))");
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().coins, 778);
}

// 12345 is valid JSON but no object, so there are no members to take. It is kept in its text form,
// and the Save that follows must not disturb that copy.
TEST_F(HostileSaveTest, ANumberWhereTheRecordShouldBeIsKeptAside) {
    RawExec(R"(INSERT INTO settings VALUES ('gameGameSave+SaveData', 'int', 12345))");
    reef::LogCapture log;
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().coins, 3000);
    GameSave::Save();
    EXPECT_EQ(Kept(GameSave::kUnreadableKey), "12345");
    EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "unreadable"));
}

}  // namespace
