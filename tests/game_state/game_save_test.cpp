/*
 * Checks how the save record is loaded, repaired, kept aside and written back, against a settings
 * store that is opened anew for each test. Most tests take the same path: JSON text is put under
 * GameSave::kKey, Load reads it, and the fields of Data are compared with what should be left of
 * it. GameSave and Settings are reached through static calls and so are shared by the whole
 * program, which is why the fixture resets both around each test. Loops over a table of texts also
 * call Destroy before each one, so a value left by the previous load can't pass for a result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "game_state/game_save.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/json_record.h"
#include "platform/services/settings.h"

namespace {

// Destroy resets only the record in memory, while what was stored stays in Settings until that is
// closed or replaced. Tests rely on this split to play a new run: Save, Destroy, Load.
class GameSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        reef::Settings::OpenInMemory();
        GameSave::Destroy();
    }
    void TearDown() override {
        GameSave::Destroy();
        reef::Settings::Close();
        // The clock is shared by the program too, so a test that sets it by hand must not leave it
        // so for the next one.
        reef::WallClock::UseSystem();
    }
};

// The store is empty here, so Load finds no text and the defaults must stand. Later tests lean on
// these numbers: 3000 coins, for one, is how they tell that nothing was taken from a text.
TEST_F(GameSaveTest, FirstStartHasTheDefaults) {
    GameSave::Load();
    const SaveData& d = GameSave::Data();
    EXPECT_EQ(d.coins, 3000);
    EXPECT_EQ(d.levelNowList, std::vector<int>(8, -1));
    EXPECT_EQ(d.fishInPoorList, std::vector<int>(8, -1));
    EXPECT_EQ(d.dragonNumList, std::vector<int>(5, 0));
    EXPECT_EQ(d.signTime, "");
    // This default has spaces around its slashes, unlike the dates the other tests store. The
    // exact text matters, since the same string comes back when a stored end time can't be read.
    EXPECT_EQ(d.autoMixEndTime, "2021 / 9 / 5 20:38:16");
    EXPECT_EQ(d.mixTargetCount, 8);
    EXPECT_EQ(d.autoMixCount, 20);
    EXPECT_EQ(d.lessCoinsCount, 3);
    EXPECT_EQ(d.lessCoinsTime, "");
}

TEST_F(GameSaveTest, StoredTextHasMembersInFieldOrder) {
    GameSave::Save();
    std::string text = reef::Settings::GetString(GameSave::kKey);
    const char* order[] = {"unLockLevel", "cellMaxNum", "cellNowNum", "coins", "levelNowList",
                           "fishInPoorList", "signTime", "autoMixEndTime", "mixCount", "fakeRPNum",
                           "rpNum", "mixTargetCount", "dragonNumList", "dragonActivityTimer", "autoMixCount",
                           "lessCoinsCount", "lessCoinsTime"};
    // The text opens with a brace, so the first name is found at 1 at the earliest and passes the
    // strict comparison with 0.
    size_t last = 0;
    for (const char* name : order) {
        // The quotes make the search match a whole member name and not a piece of a longer one.
        size_t at = text.find(std::string("\"") + name + "\"");
        // Stops the test here because npos is the largest size_t: it would pass the order check
        // below and then make each later name look out of order.
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name << " out of order in " << text;
        last = at;
    }
}

TEST_F(GameSaveTest, SaveThenLoadInANewRunGivesBackEveryField) {
    SaveData& d = GameSave::Data();
    d.unLockLevel = 12;
    // A double holds this value exactly and a float does not, so a narrowing on the way to the
    // store or back would show.
    d.coins = 123456789.25;
    // The record has to be consistent, or Load would repair it and the texts would differ. The one
    // -2 is at index 2, where fishInPoorList holds 5, cellNowNum counts that one cell, and the
    // best level, 12, does not exceed unLockLevel.
    d.levelNowList = {3, -1, -2, 7, -3, 0, 12, -1};
    d.fishInPoorList = {-1, -1, 5, -1, -1, -1, -1, -1};
    d.cellNowNum = 1;
    d.signTime = "2026/12/22 21:05:09";
    d.autoMixEndTime = "2026/12/22 21:08:09";
    d.mixCount = 3;
    d.fakeRPNum = 12345;
    d.rpNum = 7;
    d.mixTargetCount = 10;
    d.dragonNumList = {1, 0, 2, 0, 0};
    d.dragonActivityTimer = "2026/12/20 8:00:00";
    d.autoMixCount = 19;
    d.lessCoinsCount = 1;
    d.lessCoinsTime = "2026/12/22 20:00:00";
    GameSave::Save();
    // Taken before Destroy, because d refers to the live record that is about to be reset.
    std::string stored = reef::ToJson(d);

    GameSave::Destroy();  // a new run
    // Shows that the record really went back to its defaults, so the match after Load can only
    // come from the store.
    EXPECT_EQ(GameSave::Data().coins, 3000);
    GameSave::Load();
    EXPECT_EQ(reef::ToJson(GameSave::Data()), stored);
}

TEST_F(GameSaveTest, RoundTripThroughTheDatabaseFile) {
    auto dir = std::filesystem::temp_directory_path() / "fm_gamesave_file_test";
    // Clears what an interrupted earlier run may have left, which would otherwise be opened as
    // this run's database.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "settings.db").string();
    // Takes the place of the in-memory store that SetUp opened; from here on the record goes to a
    // real file.
    reef::Settings::Open(path);
    SaveData& d = GameSave::Data();
    // The sum is 0.30000000000000004 as a double, so a writer that rounds to fewer than 17 digits
    // would give back 0.3 and fail the exact comparison.
    d.coins = 0.1 + 0.2;  // not a round number: must come back bit for bit
    d.levelNowList = {0, 1, 2, 3, 4, 5, 6, 33};
    // Equal to the best level in the list above, so loading has no reason to raise it.
    d.unLockLevel = 33;
    d.signTime = "2026/1/2 3:04:05";
    d.dragonNumList = {5, 4, 3, 2, 1};
    GameSave::Save();
    std::string stored = reef::ToJson(d);
    reef::Settings::Close();  // the process ends

    GameSave::Destroy();
    reef::Settings::Open(path);
    GameSave::Load();
    EXPECT_EQ(reef::ToJson(GameSave::Data()), stored);
    EXPECT_EQ(GameSave::Data().coins, 0.1 + 0.2);
    // Closed before the directory is removed, since some platforms refuse to delete a file that is
    // open. TearDown calls Close once more, so Close has to accept a store that is already closed.
    reef::Settings::Close();
    std::filesystem::remove_all(dir);
}

// Text that can't be used as a record is copied to kUnreadableKey before anything is written over
// it. Only the first such text is held there, so a later one can't push out the copy that may
// still hold the player's progress.
TEST_F(GameSaveTest, UnreadableTextIsKeptAsideAndDefaultsStand) {
    reef::LogCapture log;
    reef::Settings::SetString(GameSave::kKey, "{not json");
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().coins, 3000);
    EXPECT_EQ(reef::Settings::GetString(GameSave::kUnreadableKey), "{not json");
    EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "unreadable"));
    GameSave::Save();  // the next save overwrites the main key only
    EXPECT_EQ(reef::Settings::GetString(GameSave::kUnreadableKey), "{not json");

    // A second, different unreadable text does not replace the first one kept.
    reef::Settings::SetString(GameSave::kKey, "[1,2,3]");
    GameSave::Load();
    EXPECT_EQ(reef::Settings::GetString(GameSave::kUnreadableKey), "{not json");
}

// A record whose every member holds a value of its own (none a default), consistent, so
// that a fault in one member shows as that member alone changing.
SaveData Distinct() {
    SaveData d;
    d.unLockLevel = 7;
    // Must equal the number of -2 cells in levelNowList, here the one at index 3, which has its
    // level 4 in fishInPoorList.
    d.cellNowNum = 1;
    d.coins = 12345.5;
    d.levelNowList = {7, -1, 3, -2, -3, -1, -1, -1};
    d.fishInPoorList = {-1, -1, -1, 4, -1, -1, -1, -1};
    d.signTime = "2026/12/22 21:05:09";
    d.autoMixEndTime = "2026/12/22 21:08:09";
    d.mixCount = 3;
    d.fakeRPNum = 120;
    d.rpNum = 7;
    d.mixTargetCount = 10;
    d.dragonNumList = {1, 0, 2, 0, 0};
    d.dragonActivityTimer = "2026/12/20 8:00:00";
    d.autoMixCount = 19;
    d.unlockQueue = {8, 9, 10};  // a list of at least two, so the bad spot can be its second
    d.lessCoinsCount = 1;
    d.lessCoinsTime = "2026/12/22 20:00:00";
    return d;
}

// Builds one text for each pair of member and bad value, loads it, and checks three things: the
// other members are unchanged, the damaged one keeps what can be kept, and the text as stored is
// put aside. The starting record needs no repair of its own, so a difference can only come from
// the bad spot.
TEST_F(GameSaveTest, ABadNumberOrByteCostsOnlyItsMember) {
    const reef::Json good = reef::ToJsonValue(Distinct());
    // Numbers strict JSON has no form for, and a byte that is not UTF-8 (a cut sequence, a
    // stray continuation byte, an overlong form, a surrogate).
    const std::vector<std::string> badNumbers = {"NaN", "Infinity", "-Infinity", "1e400", "-1e400"};
    const std::vector<std::string> badBytes = {"\xff", "\xe4\xb8", "\x80", "\xc0\xaf", "\xed\xa0\x80"};
    int cases = 0;
    for (const auto& [member, value] : good.items()) {
        // Texts get the bad bytes; plain numbers and lists of numbers get the bad numbers.
        const auto& bads = value.is_string() ? badBytes : badNumbers;
        for (const std::string& bad : bads) {
            // The record as another writer would put it, with the one bad spot: in a list
            // its second element, in a text its end.
            std::string text = "{";
            for (const auto& [m, v] : good.items()) {
                // The size is 1 while only the opening brace is there, so the first member gets no
                // comma before it.
                if (text.size() > 1) text += ",";
                text += "\"" + m + "\":";
                if (m != member) {
                    text += v.dump();
                } else if (v.is_array()) {
                    // The bad value takes the place of the second element and the rest follow
                    // unchanged: levelNowList becomes [7,NaN,3,-2,...]. This needs lists of at
                    // least two elements.
                    text += "[" + v[0].dump() + "," + bad;
                    for (size_t i = 2; i < v.size(); ++i) text += "," + v[i].dump();
                    text += "]";
                } else if (v.is_string()) {
                    // Joined by hand because dump, as used above, throws on bytes that are not
                    // UTF-8. The good texts hold only digits, slashes, colons and spaces, so they
                    // need no escaping.
                    text += "\"" + v.get<std::string>() + bad + "\"";
                } else {
                    text += bad;
                }
            }
            text += "}";
            // The replace handler lets the bad bytes be printed in the trace; the default one
            // would throw here.
            SCOPED_TRACE(member + " with " + reef::Json(bad).dump(-1, ' ', true, reef::Json::error_handler_t::replace));
            // A new store for each case, because copies pile up: with an earlier one present, the
            // next would go under another key and the check of kOriginalKey below would read the
            // text of the first case.
            reef::Settings::OpenInMemory();
            GameSave::Destroy();
            reef::Settings::SetString(GameSave::kKey, text);
            reef::LogCapture log;
            GameSave::Load();
            // As JSON, the members can be compared by name in one loop, without naming each field
            // of SaveData.
            const reef::Json loaded = reef::ToJsonValue(GameSave::Data());
            for (const auto& [m, v] : good.items())
                if (m != member) EXPECT_EQ(loaded[m], v) << m << " was lost";
            const reef::Json& got = loaded[member];
            if (member == "unlockQueue") {
                // The queue has no fixed length: whatever becomes of the bad entry, the
                // windows on either side of it are still owed, in order.
                ASSERT_GE(got.size(), 2u);
                // With 8, 9 and 10 stored and the 9 spoiled, both {8, 10} and a queue with some
                // other middle entry pass, as long as 8 stays first and 10 last.
                EXPECT_EQ(got.front(), value.front());
                EXPECT_EQ(got.back(), value.back());
            } else if (value.is_array()) {
                // These lists have a fixed length, so a bad element must be replaced in its place.
                // Dropping it would move each later element to the wrong index.
                EXPECT_EQ(got.size(), value.size());
                EXPECT_EQ(got[0], value[0]);
            } else if (value.is_string()) {
                std::string t = got.get<std::string>();
                // Three results are accepted: an empty text, the good text with the bad bytes
                // gone, or the default of autoMixEndTime. A text that still carries the bad bytes
                // is not.
                EXPECT_TRUE(t.empty() || t == value.get<std::string>() || t == "2021 / 9 / 5 20:38:16") << t;
            }
            EXPECT_EQ(reef::Settings::GetString(GameSave::kOriginalKey), text) << "the text as stored is kept";
            // One bad value does not make the whole record unreadable; that key is for text from
            // which nothing could be taken.
            EXPECT_FALSE(reef::Settings::Has(GameSave::kUnreadableKey));
            ++cases;
        }
    }
    // 18 members with 5 bad values each make 90 cases. A member added to SaveData changes the
    // count, so the test fails until this number is updated and the new member is given a value in
    // Distinct.
    EXPECT_EQ(cases, 18 * 5) << "every member was tried";
}

// A number too large for its type still has a side, so it goes to that end of the range, while NaN
// has none and falls back to the default.
TEST_F(GameSaveTest, AnOutOfRangeNumberIsClampedLikeAnyOther) {
    struct Case {
        const char* json;
        double coins;
        int unLockLevel;
        int dragon0;
    };
    // Infinite coins become the largest double and -1e400 becomes 0, the lowest balance. In
    // dragonNumList, 1e400 stops at the largest int and NaN gives the default 0. 1e-400 is merely
    // too small for a double and reads as 0, not as the default of 3000. A field the text doesn't
    // name is expected at its default.
    const Case cases[] = {
        {R"({"coins":Infinity})", std::numeric_limits<double>::max(), 0, 0},
        {R"({"coins":-1e400})", 0, 0, 0},
        {R"({"unLockLevel":-Infinity})", 3000, 0, 0},
        {R"({"dragonNumList":[1e400,0,0,0,0]})", 3000, 0, 2147483647},
        {R"({"dragonNumList":[NaN,0,0,0,0],"coins":1e-400})", 0, 0, 0},
    };
    for (const Case& c : cases) {
        GameSave::Destroy();
        reef::LogCapture log;
        reef::Settings::SetString(GameSave::kKey, c.json);
        GameSave::Load();
        EXPECT_EQ(GameSave::Data().coins, c.coins) << c.json;
        EXPECT_EQ(GameSave::Data().unLockLevel, c.unLockLevel) << c.json;
        EXPECT_EQ(GameSave::Data().dragonNumList[0], c.dragon0) << c.json;
    }
}

// A stored text and the three fields that depend on one another, as they must be after loading.
// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique.
struct RepairCase {
    const char* name;
    const char* json;
    std::vector<int> levels;
    std::vector<int> pool;
    int cellNowNum;
};

class RepairTest : public GameSaveTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairTest, BrokenRecordIsRepairedOnLoad) {
    const RepairCase& c = GetParam();
    // Set up before Load, so that the warning checked at the end is caught.
    reef::LogCapture log;
    reef::Settings::SetString(GameSave::kKey, c.json);
    GameSave::Load();
    const SaveData& d = GameSave::Data();
    EXPECT_EQ(d.levelNowList, c.levels);
    EXPECT_EQ(d.fishInPoorList, c.pool);
    EXPECT_EQ(d.cellNowNum, c.cellNowNum);
    // Each case must really need a repair: a text that loads as it stands would fail here even
    // with the right lists.
    EXPECT_TRUE(log.Contains(reef::LogLevel::Warning, "save repaired"));
}

// Lists are filled with -1 or cut to 8 cells. Levels run to 33, and -1, -2 and -3 are the only
// negative values kept, so 34, -7 and 99 become -1. A -2 cell needs a valid level at the same
// index of fishInPoorList: in pool_without_level, 4 keeps its cell, while 40 is out of range and
// both entries become -1. A pool level beside a cell that is not -2 is cleared. cellNowNum is then
// the count of -2 cells, so a stored 5 becomes 2 in count_mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepairTest,
    ::testing::Values(
        RepairCase{"short_lists", R"({"levelNowList":[1,2],"fishInPoorList":[]})",
                   {1, 2, -1, -1, -1, -1, -1, -1}, std::vector<int>(8, -1), 0},
        RepairCase{"long_lists", R"({"levelNowList":[0,0,0,0,0,0,0,0,5,5]})",
                   std::vector<int>(8, 0), std::vector<int>(8, -1), 0},
        RepairCase{"level_out_of_range", R"({"levelNowList":[34,-7,99,3,-1,-1,-1,-3]})",
                   {-1, -1, -1, 3, -1, -1, -1, -3}, std::vector<int>(8, -1), 0},
        RepairCase{"pool_without_level",
                   R"({"levelNowList":[-2,-2,-1,-1,-1,-1,-1,-1],"fishInPoorList":[4,40,-1,-1,-1,-1,-1,-1],"cellNowNum":2})",
                   {-2, -1, -1, -1, -1, -1, -1, -1}, {4, -1, -1, -1, -1, -1, -1, -1}, 1},
        RepairCase{"pool_level_on_a_plain_cell",
                   R"({"levelNowList":[3,-1,-1,-1,-1,-1,-1,-1],"fishInPoorList":[3,-1,-1,-1,-1,-1,-1,-1]})",
                   {3, -1, -1, -1, -1, -1, -1, -1}, std::vector<int>(8, -1), 0},
        RepairCase{"count_mismatch",
                   R"({"levelNowList":[-2,-1,-1,-1,-1,-1,-1,-2],"fishInPoorList":[1,-1,-1,-1,-1,-1,-1,2],"cellNowNum":5})",
                   {-2, -1, -1, -1, -1, -1, -1, -2}, {1, -1, -1, -1, -1, -1, -1, 2}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSaveTest, RepairsScalarsAndDates) {
    reef::LogCapture log;
    reef::Settings::SetString(GameSave::kKey,
                              R"({"unLockLevel":40,"mixTargetCount":0,"mixCount":9,"signTime":"yesterday",)"
                              R"("autoMixEndTime":"soon","dragonActivityTimer":"2021/2/30 1:00:00","coins":5})");
    GameSave::Load();
    const SaveData& d = GameSave::Data();
    EXPECT_EQ(d.unLockLevel, 33);
    EXPECT_EQ(d.mixTargetCount, 8);
    // 9 is past the goal of 8 that the line above settles on, so the count starts again from 0.
    EXPECT_EQ(d.mixCount, 0);
    EXPECT_EQ(d.signTime, "");
    // A date that can't be read goes back to the field's own default, which for this one is not
    // the empty text.
    EXPECT_EQ(d.autoMixEndTime, "2021 / 9 / 5 20:38:16");
    // The text has the right form, but February has no 30th, so the day is checked against the
    // calendar too.
    EXPECT_EQ(d.dragonActivityTimer, "");
    EXPECT_EQ(d.coins, 5) << "valid fields are kept";

    // The gift allowance is held to 0…3, and its time must read as one.
    struct GiftCase {
        const char* json;
        int left;
        const char* time;
    };
    // 7 is cut to 3 and -2 raised to 0. The last text names neither field, so the default of 3
    // gifts and an empty time stand.
    for (const GiftCase& c : {GiftCase{R"({"lessCoinsCount":7,"lessCoinsTime":"noon"})", 3, ""},
                              GiftCase{R"({"lessCoinsCount":-2})", 0, ""},
                              GiftCase{R"({"lessCoinsCount":2,"lessCoinsTime":"2026/12/22 9:00:00"})", 2,
                                       "2026/12/22 9:00:00"},
                              GiftCase{R"({"coins":5,"autoMixCount":4})", 3, ""}}) {  // a save from before the limit
        GameSave::Destroy();
        reef::Settings::SetString(GameSave::kKey, c.json);
        GameSave::Load();
        EXPECT_EQ(GameSave::Data().lessCoinsCount, c.left) << c.json;
        EXPECT_EQ(GameSave::Data().lessCoinsTime, c.time) << c.json;
    }
}

TEST_F(GameSaveTest, CountersAreHeldInTheirRange) {
    struct Case {
        const char* json;
        // A pointer to the member under test lets one table cover several fields of the record.
        int SaveData::*field;
        int expected;
    };
    // autoMixCount is held between 0 and 20, with both ends and the values just outside or far
    // beyond them tried. fakeRPNum and rpNum have 0 as their floor, and fakeRPNum may stand at the
    // largest int. The limit of mixCount depends on mixTargetCount: 7 of 8 stays, 8 of 8 goes to
    // 0, and so does 1 of 1.
    const Case cases[] = {
        {R"({"autoMixCount":-5})", &SaveData::autoMixCount, 0},
        {R"({"autoMixCount":2147483647})", &SaveData::autoMixCount, 20},
        {R"({"autoMixCount":21})", &SaveData::autoMixCount, 20},
        {R"({"autoMixCount":0})", &SaveData::autoMixCount, 0},
        {R"({"autoMixCount":20})", &SaveData::autoMixCount, 20},
        {R"({"fakeRPNum":-1})", &SaveData::fakeRPNum, 0},
        {R"({"fakeRPNum":2147483647})", &SaveData::fakeRPNum, 2147483647},
        {R"({"rpNum":-899})", &SaveData::rpNum, 0},
        {R"({"rpNum":0})", &SaveData::rpNum, 0},
        // The goal is complete at mixTargetCount merges: a count that reached it is spent.
        {R"({"mixCount":8,"mixTargetCount":8})", &SaveData::mixCount, 0},
        {R"({"mixCount":7,"mixTargetCount":8})", &SaveData::mixCount, 7},
        {R"({"mixCount":-1,"mixTargetCount":8})", &SaveData::mixCount, 0},
        {R"({"mixCount":1,"mixTargetCount":1})", &SaveData::mixCount, 0},
    };
    for (const Case& c : cases) {
        GameSave::Destroy();
        reef::LogCapture log;
        reef::Settings::SetString(GameSave::kKey, c.json);
        GameSave::Load();
        EXPECT_EQ(GameSave::Data().*c.field, c.expected) << c.json;
    }
    // The sum stops at kMaxCounter, where plain int addition could overflow, which is undefined in
    // C++. Below the top it is ordinary addition: 100 and 899 give 999.
    EXPECT_EQ(AddToCounter(kMaxCounter, 899), kMaxCounter) << "a raise at the top does not wrap";
    EXPECT_EQ(AddToCounter(kMaxCounter - 1, 1), kMaxCounter);
    EXPECT_EQ(AddToCounter(100, 899), 999);
}

// The best level is looked for on the board and in the pool: with 2 on the board and 9 in the
// pool, 3 is raised to 9. It is only ever raised, so 12 stays when the best fish held is 5, and
// markers such as -3 don't count as levels.
TEST_F(GameSaveTest, UnlockLevelIsRaisedToTheBestFishHeld) {
    struct Case {
        const char* json;
        int unlock;
    };
    for (const Case& c : {
             Case{R"({"unLockLevel":0,"levelNowList":[1,-1,-1,-1,-1,-1,-1,-1]})", 1},
             Case{R"({"unLockLevel":3,"levelNowList":[-2,2,-1,-1,-1,-1,-1,-1],"fishInPoorList":[9,-1,-1,-1,-1,-1,-1,-1],"cellNowNum":1})", 9},
             Case{R"({"unLockLevel":20,"levelNowList":[33,-3,-1,-1,-1,-1,-1,-1]})", 33},
             Case{R"({"unLockLevel":12,"levelNowList":[5,-3,-1,-1,-1,-1,-1,-1]})", 12},
         }) {
        GameSave::Destroy();
        reef::Settings::SetString(GameSave::kKey, c.json);
        GameSave::Load();
        EXPECT_EQ(GameSave::Data().unLockLevel, c.unlock) << c.json;
    }
}

// Entries are dropped rather than clamped, since a clamped one would owe a window nobody earned.
// The range reaches past the highest fish level of 33: 34, 36 and 38 are kept, while -1, 39 and
// 120 go. What is left keeps its order, and an entry above unLockLevel is no fault.
TEST_F(GameSaveTest, UnlockQueueKeepsOwedWindowsAndDropsWhatIsNoEntry) {
    struct Case {
        const char* json;
        std::vector<int> queue;
    };
    for (const Case& c : {
             Case{R"({"coins":5})", {}},  // a save from before the queue owes nothing
             Case{R"({"unLockLevel":5,"unlockQueue":[4,5,34,38]})", {4, 5, 34, 38}},
             Case{R"({"unLockLevel":5,"unlockQueue":[-1,5,39,120,36]})", {5, 36}},
         }) {
        GameSave::Destroy();
        reef::Settings::SetString(GameSave::kKey, c.json);
        GameSave::Load();
        EXPECT_EQ(GameSave::Data().unlockQueue, c.queue) << c.json;
    }
}

TEST_F(GameSaveTest, ValidRecordLoadsWithoutRepairs) {
    reef::LogCapture log;
    // -3 is a valid cell value, so the loader has to leave it alone and log no repair.
    GameSave::Data().levelNowList[2] = -3;
    GameSave::Save();
    GameSave::Destroy();
    GameSave::Load();
    EXPECT_EQ(GameSave::Data().levelNowList[2], -3) << "chest cells are for the grid to clear, not the loader";
    EXPECT_FALSE(log.Contains("save repaired"));
}

// Init clears the whole store, including keys that have nothing to do with the save. Destroy, used
// everywhere else here, leaves the store as it is.
TEST_F(GameSaveTest, InitDeletesEverySetting) {
    GameSave::Save();
    reef::Settings::SetInt("agree", 1);
    reef::Settings::SetFloat("_audio_bgm_volume", 0.5f);
    GameSave::Init();
    EXPECT_FALSE(reef::Settings::Has(GameSave::kKey));
    EXPECT_FALSE(reef::Settings::Has("agree"));
    EXPECT_FALSE(reef::Settings::Has("_audio_bgm_volume"));
}

TEST_F(GameSaveTest, TimeStampFollowsTheLocalClock) {
    // One day and one second after the start of 1970 on the local clock, so 86401 seconds or
    // 86401000 milliseconds. No zone offset enters the result.
    reef::WallClock::SetManual(reef::DateTime{1970, 1, 2, 0, 0, 1});
    EXPECT_EQ(GameSave::GetTimeStamp(), (86400 + 1) * 1000LL);
    EXPECT_EQ(GameSave::GetTimeStampOffsetNow(GameSave::GetTimeStamp()), 0);
    reef::WallClock::UseSystem();
    int64_t now = GameSave::GetTimeStamp();
    // On the running clock some time passes between the two reads, so the offset may be a little
    // above 0 but should stay under a second.
    EXPECT_GE(GameSave::GetTimeStampOffsetNow(now), 0);
    EXPECT_LT(GameSave::GetTimeStampOffsetNow(now), 1000);
}

}  // namespace
