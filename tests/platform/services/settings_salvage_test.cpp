// A settings file SQLite no longer opens: what its bytes still hold comes back, and the
// player hears where the file was kept when nothing does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/services/settings_salvage.h"
#include "platform/services/sqlite_settings.h"
#include "platform/services/temp_dir.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The record as the game stores it, long enough to sit in a page of its own rows.
const std::string kRecord =
    R"({"unLockLevel":7,"cellMaxNum":8,"cellNowNum":1,"coins":12345.5,"levelNowList":[7,-1,3,-2,-3,-1,-1,-1],)"
    R"("fishInPoorList":[-1,-1,-1,4,-1,-1,-1,-1],"signTime":"2026/12/22 21:05:09","autoMixEndTime":"2026/12/22 21:08:09",)"
    R"("mixCount":3,"fakeRPNum":120,"rpNum":7,"mixTargetCount":10,"dragonNumList":[1,0,2,0,0],)"
    R"("dragonActivityTimer":"2026/12/20 8:00:00","autoMixCount":19})";

// A store as a player's would be after some play: consent, switches, volumes, the record
// rewritten many times (old copies of it linger in free space).
std::string MakeStore(TempDir& dir) {
    const std::string path = dir / "settings.db";
    auto s = SqliteSettings::Open(path);
    s->Write("agree", int64_t{1});
    s->Write("Singin", int64_t{1});
    s->Write("_can_play_music", int64_t{0});
    s->Write("_audio_se_volume", 0.25);
    for (int i = 0; i < 20; ++i) s->Write("gameGameSave+SaveData", std::string(R"({"coins":)") + std::to_string(i) + "}");
    s->Write("gameGameSave+SaveData", kRecord);
    s->Write("game_language", std::string("zh"));
    return path;
}

TEST(SettingsSalvage, RowsComeBackFromADamagedFile) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
        bool allRows;  // every row, or at least the record
    };
    const Case cases[] = {
        {"first 100 bytes zeroed",
         [](std::string b) {
             std::fill(b.begin(), b.begin() + 100, '\0');
             return b;
         },
         true},
        {"header garbled",
         [](std::string b) {
             for (int i = 0; i < 100; ++i) b[i] = static_cast<char>(0xA5 ^ i);
             return b;
         },
         true},
        {"cut after the record's text",
         [](std::string b) {
             size_t at = b.rfind(kRecord);
             return b.substr(0, at + kRecord.size());
         },
         false},
        {"cut inside the last page", [](std::string b) { return b.substr(0, b.size() - 1000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = MakeStore(dir);
        std::string bytes = ReadAll(path);
        ASSERT_NE(bytes.rfind(kRecord), std::string::npos);
        WriteAll(path, c.damage(bytes));
        auto rows = SalvageSettingsRows(path);
        ASSERT_TRUE(rows.count("gameGameSave+SaveData"));
        EXPECT_EQ(rows["gameGameSave+SaveData"], SettingValue(kRecord)) << "the latest record, not an old copy";
        if (c.allRows) {
            EXPECT_EQ(rows.size(), 6u);
            EXPECT_EQ(rows["agree"], SettingValue(int64_t{1}));
            EXPECT_EQ(rows["_can_play_music"], SettingValue(int64_t{0}));
            EXPECT_EQ(rows["_audio_se_volume"], SettingValue(0.25));
            EXPECT_EQ(rows["game_language"], SettingValue(std::string("zh")));
        }

        // Opened as the game opens it: moved aside, the rows put back into a fresh file.
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        EXPECT_EQ(s->State(), StoreState::Ok);
        EXPECT_FALSE(s->MovedAsidePath().empty());
        EXPECT_TRUE(fs::exists(s->MovedAsidePath()));
        EXPECT_NE(s->Recovered().find(s->MovedAsidePath()), std::string::npos);
        EXPECT_EQ(s->DamagedFileKept(), s->MovedAsidePath());
        EXPECT_EQ(s->DamagedRowsRead(), rows.size());
        s.reset();
        auto again = SqliteSettings::Open(path);
        EXPECT_TRUE(again->MovedAsidePath().empty()) << "the fresh file is whole";
        EXPECT_EQ(again->Read("gameGameSave+SaveData"), SettingValue(kRecord));
        for (const auto& [key, value] : rows) EXPECT_EQ(again->Read(key), value) << key;
    }
}

TEST(SettingsSalvage, NothingReadableIsToldWithWhereTheFileIs) {
    for (std::string bytes : {std::string(8192, '\0'), std::string("not a database at all"), std::string(5000, '\xff')}) {
        TempDir dir;
        const std::string path = dir / "settings.db";
        WriteAll(path, bytes);
        EXPECT_TRUE(SalvageSettingsRows(path).empty());
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        EXPECT_EQ(s->State(), StoreState::Ok);
        EXPECT_FALSE(s->MovedAsidePath().empty());
        EXPECT_EQ(s->DamagedFileKept(), s->MovedAsidePath());
        EXPECT_EQ(s->DamagedRowsRead(), 0u);
        EXPECT_EQ(ReadAll(s->MovedAsidePath()), bytes) << "kept as it was";
        EXPECT_TRUE(s->Recovered().empty());
    }
}

// Rows written since the last checkpoint live in the log beside the file: they are newer.
TEST(SettingsSalvage, TheLogBesideTheFileHoldsTheNewestRows) {
    TempDir dir;
    const std::string live = dir / "live.db";
    const std::string path = dir / "settings.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
    auto exec = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    };
    exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0");
    exec(SqliteSettings::kSchema);
    exec("INSERT INTO settings VALUES ('agree', 'int', 1), ('gameGameSave+SaveData', 'string', '{\"coins\":1}')");
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    exec("UPDATE settings SET value = '{\"coins\":2}' WHERE key = 'gameGameSave+SaveData'");
    exec("INSERT INTO settings VALUES ('game_language', 'string', 'en')");
    // The files as a crash left them: the log not yet checkpointed.
    fs::copy_file(live, path);
    fs::copy_file(live + "-wal", path + "-wal");
    sqlite3_close(db);
    std::string bytes = ReadAll(path);
    std::fill(bytes.begin(), bytes.begin() + 100, '\0');
    WriteAll(path, bytes);

    auto rows = SalvageSettingsRows(path);
    EXPECT_EQ(rows["gameGameSave+SaveData"], SettingValue(std::string(R"({"coins":2})")));
    EXPECT_EQ(rows["agree"], SettingValue(int64_t{1}));
    EXPECT_EQ(rows["game_language"], SettingValue(std::string("en")));
}

TEST(SettingsSalvage, AFileWithATableOfOtherColumnsGivesNoRows) {
    TempDir dir;
    const std::string path = dir / "other.db";
    {
        auto s = SqliteSettings::Open(path);
        s->Write("agree", int64_t{1});
    }
    std::string bytes = ReadAll(path);
    // Turn the row's type "int" into one the table never holds.
    size_t at = bytes.find("agreeint");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + 5, 3, "inx");
    std::fill(bytes.begin(), bytes.begin() + 100, '\0');
    WriteAll(path, bytes);
    EXPECT_TRUE(SalvageSettingsRows(path).empty());
}

}  // namespace
}  // namespace reef
