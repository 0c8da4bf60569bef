/*
 * Plays the main screen through clicks and drags and checks the save, the labels and the windows
 * after each. Most tests write a save, load the game scene on it, make a gesture and run enough
 * frames for the animation before they look again. A drop changes the cells at once, while the
 * unlock window follows the animation, so the waits matter. Some tests change the live save or
 * call the screen directly to reach a state that gestures would reach only slowly. Where
 * persistence counts, the stored record is parsed as well.
 */
#include "main_screen_fixture.h"

#include "core_utils/string_tool.h"
#include "game_state/fish_item.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/ui/image.h"
#include "platform/services/json_record.h"
#include "platform/ui/text_label.h"

namespace {

TEST_F(MainScreenTest, NewGameShowsEmptyGridAndTheFirstCounters) {
    StartGame();
    for (int i = 0; i < 8; ++i) {
        auto* cell = Find("//cell" + std::to_string(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_FALSE(cell->GetComponent<fishItem>()->icon->Enabled()) << "empty cells draw no fish";
    }
    // Levels count from 0 in the save and from 1 on screen, so the level 0 fish reads "1" here and
    // "LV.1" in its cell.
    EXPECT_EQ(Text("//buyFishBtnLevelTex"), "1");
    EXPECT_FLOAT_EQ(Find("//fishPic")->LocalScale().x, 2.0f);
    EXPECT_EQ(Text("//fishBtnTex"), BrinUtils::StringTool::FormatKMBT(Price(0), "F0"));
    EXPECT_EQ(Text("//moneyNumTex"), "3000");
    EXPECT_EQ(Text("//mixCountTex"), "再合成8次获得红包");
    EXPECT_EQ(Text("//levelUpAwardNumTex"), "6元");
    EXPECT_EQ(Text("//addCoinsNumOneSecondTex"), "+0/S");
}

TEST_F(MainScreenTest, BuyTwoAndMergeIntoTheNextLevel) {
    StartGame();
    Click("//buy");
    Click("//buy");
    // Purchases fill the first free cell, so the two fish lie side by side in cells 0 and 1.
    EXPECT_EQ(Save().levelNowList[0], 0);
    EXPECT_EQ(Save().levelNowList[1], 0);
    EXPECT_DOUBLE_EQ(Save().coins, 3000 - 2 * Price(0));
    EXPECT_EQ(Text("//cell0/level"), "LV.1");

    Drag("//cell0", "//cell1");
    EXPECT_EQ(Save().levelNowList[1], 1) << "the target holds the merged fish at once";
    engine.RunSeconds(0.4);  // the merge animation, then the unlock step saves
    EXPECT_EQ(Save().levelNowList[0], -1);
    EXPECT_EQ(Save().unLockLevel, 1);
    EXPECT_EQ(Save().mixCount, 1);
    // The first goal is 8 merges and one is done, which leaves 7.
    EXPECT_EQ(Text("//mixCountTex"), "再合成7次获得红包");
    EXPECT_EQ(UnlockTitle(), "LV2 " + ConfigManager::GetFishDataForIndex(1).name);
    EXPECT_EQ(Text("//cell1/level"), "LV.2");
    EXPECT_EQ(Find("//cell1/icon(Clone)"), nullptr) << "the animation's copy is gone";

    auto stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->levelNowList, Save().levelNowList);
}

// The cells go from 2, 4, empty to empty, 4, 2 by the move, then to empty, 2, 4 by the swap. The
// sale therefore takes the level 2 fish and pays half its price.
TEST_F(MainScreenTest, MoveSwapAndSell) {
    StartWith({2, 4, -1, -1, -1, -1, -1, -1});
    Drag("//cell0", "//cell2");  // onto an empty cell: a move
    EXPECT_EQ(Save().levelNowList[0], -1);
    EXPECT_EQ(Save().levelNowList[2], 2);
    Drag("//cell2", "//cell1");  // onto another level: a swap
    EXPECT_EQ(Save().levelNowList[1], 2);
    EXPECT_EQ(Save().levelNowList[2], 4);
    double before = Save().coins;
    Drag("//cell1", "//delete");
    EXPECT_EQ(Save().levelNowList[1], -1);
    EXPECT_DOUBLE_EQ(Save().coins, before + 0.5 * Price(2));
    // The delete button is tinted while a fish hangs over it, and the tint must be gone after the
    // drop.
    EXPECT_FLOAT_EQ(Find("//delete")->GetComponent<reef::UIEffect>()->ColorFactor(), 0);
    EXPECT_NE(Find("//cell1/icon"), nullptr) << "the icon is back in its own cell";
}

TEST_F(MainScreenTest, TipsWhenCoinsOrCellsRunOut) {
    // All eight cells are full while the coins would do, so only the lack of room can refuse this
    // purchase.
    StartWith(std::vector<int>(8, 0), 0, 3000);
    Click("//buy");
    EXPECT_EQ(tips, std::vector<std::string>{"没有足够的空位，请先清理"});
    EXPECT_DOUBLE_EQ(Save().coins, 3000);

    tips.clear();
    // The running scene works on this same save, so the edits count at the next click without a
    // reload. One cell is free and the purse is one coin short, so now only the price can refuse.
    GameSave::Data().levelNowList[3] = -1;
    GameSave::Data().coins = Price(0) - 1;
    Click("//buy");
    EXPECT_EQ(tips, std::vector<std::string>{"金币不足！"});
    EXPECT_EQ(Save().levelNowList[3], -1);
    ASSERT_NE(Find("//UILessCoins(Clone)"), nullptr) << "the coin gift is offered";
    // The gift window has to be closed, with time to go, before the buy button is clicked again.
    Click("//UILessCoins(Clone)//close");
    engine.RunSeconds(1);

    tips.clear();
    GameSave::Data().coins = Price(0);
    Click("//buy");
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(Save().levelNowList[3], 0);
    EXPECT_DOUBLE_EQ(Save().coins, 0) << "exactly the price buys it";
}

TEST_F(MainScreenTest, BuyButtonFollowsTheUnlockedLevel) {
    // Best level 10 puts level 6 on sale, four below it, which the button shows as 7.
    StartWith(std::vector<int>(8, -1), 10, 1e9);
    EXPECT_EQ(Text("//buyFishBtnLevelTex"), "7");
    EXPECT_FLOAT_EQ(Find("//fishPic")->LocalScale().x, 1.0f);
    Click("//buy");
    EXPECT_EQ(Save().levelNowList[0], 6);
}

TEST_F(MainScreenTest, TwoTopFishMakeADragonAndEmptyBothCells) {
    // 33 is the top level, so there is no level 34 to merge into: both cells empty, and the best
    // level stays 33.
    StartWith({33, 33, -1, -1, -1, -1, -1, -1}, 33);
    Drag("//cell0", "//cell1");
    engine.RunSeconds(0.4);
    EXPECT_EQ(Save().levelNowList[0], -1);
    EXPECT_EQ(Save().levelNowList[1], -1);
    EXPECT_EQ(Save().unLockLevel, 33);
    EXPECT_TRUE(UnlockTitle().starts_with("<color=yellow>神龙赐福</color> — ")) << UnlockTitle();
    EXPECT_EQ(Dragons(), 1) << "one dragon for the two fish";
}

TEST_F(MainScreenTest, MergeBelowTheBestLevelUnlocksNothing) {
    // Two fish of level 2 make a 3, still under the best level of 6, so neither the unlock level
    // nor a window may change.
    StartWith({2, 2, -1, -1, -1, -1, -1, -1}, 6);
    Drag("//cell0", "//cell1");
    engine.RunSeconds(0.4);
    EXPECT_EQ(Save().levelNowList[1], 3);
    EXPECT_EQ(Save().unLockLevel, 6);
    EXPECT_EQ(UnlockTitle(), "");
}

TEST_F(MainScreenTest, MatchingCellsLightUpWhileDragging) {
    // Set before StartWith, which replaces only the cells, the unlock level and the coins, so
    // these fields reach the stored save too. Cell 3 is the one with -2 below, and its level 4
    // stands here at index 3.
    GameSave::Data().fishInPoorList = {-1, -1, -1, 4, -1, -1, -1, -1};
    GameSave::Data().cellNowNum = 1;
    StartWith({4, 4, 2, -2, 4, -1, -1, -1});
    engine.RunSeconds(0.6);  // the pool fish is placed under the touch cover first
    reef::Vec2 a = CenterOf("//cell0");
    reef::PointerInput::Press(a);
    engine.Step(1 / 60.0);
    // The drag is left open without a release, because the highlights exist only while a fish is
    // held.
    reef::PointerInput::Move(a + reef::Vec2{0, 60});
    engine.RunFrames(2);
    auto lit = [&](int i) {
        return Find("//cell" + std::to_string(i))->GetComponent<fishItem>()->lightOBJ->ActiveSelf();
    };
    EXPECT_FALSE(lit(0)) << "not the dragged cell itself";
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(lit(2));
    EXPECT_FALSE(lit(3)) << "a LV.5 in the pool does not light";
    EXPECT_TRUE(lit(4));
    reef::PointerInput::Move(CenterOf("//delete"));
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Find("//delete")->GetComponent<reef::UIEffect>()->ColorFactor(), 0.3f);
    reef::PointerInput::Move(CenterOf("//shop"));
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Find("//delete")->GetComponent<reef::UIEffect>()->ColorFactor(), 0);
    reef::PointerInput::Release(CenterOf("//shop"));
    engine.RunFrames(2);
    EXPECT_FALSE(lit(1)) << "highlights clear when the drag ends";
}

TEST_F(MainScreenTest, ChestCellsFromALastRunStartEmpty) {
    StartWith({-3, 5, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(Save().levelNowList[0], -1);
    auto stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->levelNowList[0], -1) << "the save is rewritten";
}

TEST_F(MainScreenTest, MergeGoalGrowsAfterEachCompletedGoal) {
    StartGame();
    auto* screen = Find("//fishGrid")->GetComponentInParent<UIGameMain>();
    // The counter is called directly, which saves seven real merges. With 7 of 8 done the text
    // asks for 1 more and the bar fills to 0.875.
    for (int i = 0; i < 7; ++i) screen->MixCountAdd();
    EXPECT_EQ(Text("//mixCountTex"), "再合成1次获得红包");
    engine.RunSeconds(0.5);  // the bar glides to its fill
    EXPECT_NEAR(Find("//mixCountSlider")->GetComponent<reef::Image>()->FillAmount(), 7.0f / 8, 1e-6);
    EXPECT_EQ(Find("//UIGetRp(Clone)"), nullptr);
    // The eighth merge completes the goal: the count starts again from 0, the next goal is 10, and
    // the bar runs back to empty.
    screen->MixCountAdd();
    EXPECT_EQ(Text("//mixCountTex"), "再合成10次获得红包");
    EXPECT_NE(Find("//UIGetRp(Clone)"), nullptr) << "the completed goal brings its red packet";
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Find("//mixCountSlider")->GetComponent<reef::Image>()->FillAmount(), 0);
    // One short of a goal of 36, so the next call completes it. The goal stays at 36 and grows no
    // further.
    GameSave::Data().mixTargetCount = 36;
    GameSave::Data().mixCount = 35;
    screen->MixCountAdd();
    EXPECT_EQ(Save().mixTargetCount, 36);
}

TEST_F(MainScreenTest, AwardLadderText) {
    for (auto [unlock, text] : {std::pair{5, "26元"}, std::pair{25, "166元"}, std::pair{0, "6元"}}) {
        // StartGame does not drop the save in memory, so this value is the one the scene starts
        // with.
        GameSave::Data().unLockLevel = unlock;
        // The screen is looked up after the load on each pass, since loading the scene again
        // builds a new one.
        auto* screen = [&] {
            StartGame();
            return Find("//fishGrid")->GetComponentInParent<UIGameMain>();
        }();
        screen->RefreshLevelUpNum();
        EXPECT_EQ(Text("//levelUpAwardNumTex"), text) << unlock;
    }
}

TEST_F(MainScreenTest, LeavingWritesTheLeaveTime) {
    StartGame();
    engine.Quit();
    // This is the fixture's fixed clock time, so the text can be compared exactly, first in memory
    // and then in the stored record.
    EXPECT_EQ(GameSave::Data().signTime, "2026/12/22 12:00:00");
    auto stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->signTime, "2026/12/22 12:00:00");
}

}  // namespace
