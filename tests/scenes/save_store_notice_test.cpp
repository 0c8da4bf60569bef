// The game on a store that stops taking writes: the player is told, plays on, and once
// the store works again the whole session is stored.
#include "game_fixture.h"

#include <sqlite3.h>

#include "game_state/save_store_watch.h"
#include "platform/services/json_record.h"
#include "platform/services/temp_dir.h"

namespace {

std::vector<std::string>* g_tips = nullptr;
void OnTip(std::string text) {
    if (g_tips) g_tips->push_back(std::move(text));
}

TEST_F(GameFixture, ASaveThatCannotBeWrittenIsKeptAndWrittenLater) {
    reef::testing::TempDir dir;
    const std::string path = dir / "settings.db";
    reef::Settings::Open(path);
    std::vector<std::string> tips;
    g_tips = &tips;
    BrinEvents::GlobalEvent::Addlistener("NoticeTip", &OnTip);
    StartGame();
    Click("//buy");
    ASSERT_EQ(GameSave::Data().levelNowList[0], 0);

    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('x', 'int', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Click("//buy");
    EXPECT_EQ(GameSave::Data().levelNowList[1], 0) << "play goes on";
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "存档暂时无法保存，进度先记在内存里，稍后自动重试");
    Click("//buy");
    engine.RunSeconds(SaveStoreWatch::kRetrySeconds + 0.5);  // retries fail while the lock holds
    EXPECT_EQ(reef::Settings::State(), reef::StoreState::Failing);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    engine.RunSeconds(SaveStoreWatch::kRetrySeconds + 0.5);
    EXPECT_EQ(reef::Settings::State(), reef::StoreState::Ok) << "a retry in the background";
    EXPECT_EQ(tips.back(), "存档已恢复，进度全部保存好了");

    // What another program now reads from the file is the whole session.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = 'gameGameSave+SaveData'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    auto stored = reef::FromJson<SaveData>(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(other);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->levelNowList, GameSave::Data().levelNowList);
    EXPECT_EQ(stored->levelNowList[2], 0);
    BrinEvents::GlobalEvent::Removelistener("NoticeTip", &OnTip);
    g_tips = nullptr;
}

}  // namespace
