/*
 * Checks GameManager's start-up, its offline decision and its picture lookups. Progress lives in
 * the shared GameSave, which the fixture backs with in-memory settings and destroys around each
 * test. The tests fill that data first, then ask for the decision directly or create the manager
 * and look at what it loaded and logged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game_state/game_manager.h"
#include "game_state/game_save.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "test_content.h"

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        reef::Settings::OpenInMemory();
        GameSave::Destroy();
    }
    void TearDown() override {
        GameSave::Destroy();
        reef::Settings::Close();
    }
    reef::Engine engine;
};

TEST_F(GameManagerTest, OfflineWindowOnlyWithAPoolFishAndALeaveTime) {
    struct Case {
        int poolLevel;
        const char* signTime;
        bool offered;
    };
    const Case cases[] = {
        {-1, "", false},                  // first start
        {3, "", false},                   // a fish in the pool, never left
        {-1, "2026/12/22 8:00:00", false},  // left before, pool empty
        {3, "2026/12/22 8:00:00", true},
        {0, "2026/12/22 8:00:00", true},  // level 0 is a fish too
    };
    for (const Case& c : cases) {
        SaveData& d = GameSave::Data();
        // -1 marks an empty slot. The fish goes into slot 5, so the decision has to look through
        // the list and not just at its start.
        d.fishInPoorList = std::vector<int>(8, -1);
        d.fishInPoorList[5] = c.poolLevel;
        d.signTime = c.signTime;
        EXPECT_EQ(GameManager::ShouldOfferOffline(), c.offered) << c.poolLevel << " " << c.signTime;
    }
}

TEST_F(GameManagerTest, StartUpOpensTheOfflineDecisionWithoutAManagerOfWindows) {
    reef::LogCapture log;
    GameSave::Data().fishInPoorList[0] = 2;
    GameSave::Data().levelNowList[0] = -2;
    GameSave::Data().cellNowNum = 1;
    GameSave::Data().signTime = "2026/12/22 8:00:00";
    GameSave::Save();
    // Dropping the object after saving makes the manager read the save back; otherwise the 2
    // checked below could be the value still in memory.
    GameSave::Destroy();
    auto* gm = reef::Node::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(GameSave::Data().fishInPoorList[0], 2) << "the save was loaded";
    // The test sets up no UIManager, so the error naming it shows that start-up got as far as
    // asking for the window.
    EXPECT_TRUE(log.Contains(reef::LogLevel::Error, "UIManager"));
}

TEST_F(GameManagerTest, BigPicturesAreAskedForByTheNextNumber) {
    FM_NEED_CONTENT(dir, "atlas");
    reef::Resources::SetRoot(dir);
    auto* gm = reef::Node::Create("GameManager")->AddComponent<GameManager>();
    gm->fishIconData = SpritePackageCfg::LoadDefault();
    // Index 0 gives lv01, one more than the index, while the other lookups use the index as it is.
    // Below, 12345 becomes 1.23, counted in ten thousands.
    EXPECT_EQ(gm->GetBigFishSpriteFromIndex(0)->name, "lv01");
    EXPECT_EQ(gm->GetSpriteFromIndex(4)->name, "4");
    EXPECT_EQ(gm->GetJunmpSpriteFromIndex(4)->name, "4");
    EXPECT_EQ(gm->GetDragonSprite(4)->name, "lv35_4");
    EXPECT_EQ(GameManager::ChangeCoinNumToBigUnit(12345), "1.23");
}

}  // namespace
