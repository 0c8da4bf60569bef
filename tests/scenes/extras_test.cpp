// The main screen's timed extras on the real game scene: the chest, the coin fish with its
// window and its swim, the speed-up and the blinking glow.
#include <set>
#include <string>

#include "game_windows/ui_coin_fish.h"
#include "game_state/fish_item.h"
#include "main_screen/fish_poor_manager.h"
#include "main_screen/speed_up.h"
#include "main_screen_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "ui_widgets/ui_switch_child.h"

namespace {

// Plays the main screen's extras in simulated time: a test sets up the grid, best level and coins,
// taps, steps the engine, then compares the nodes with the save. Chest and coin fish both take a
// grid cell, marked -3 until the chest is opened or the coin fish is claimed; -1 is an empty cell
// and -2 a fish that is in the pool. Many waits sit just before or just after a time limit, so
// changing one means adding up the waits before it.
constexpr double kPrice = 200;  // LV.1, the buy button's fish on a new board

class ExtrasTest : public MainScreenTest {
  protected:
    UIGameMain* Screen() { return Find("//UIGameMain(Clone)")->GetComponent<UIGameMain>(); }
    reef::Node* Chest() { return Screen()->boxBtn->GetNode(); }
    reef::Node* CoinFish() { return Screen()->coinFishBtn.Get(); }
    int CountCode(int code) {
        int n = 0;
        for (int c : Save().levelNowList) n += c == code;
        return n;
    }
    // Counts the pool's children that carry the coin fish collider. A node marked for destruction
    // can still be in the child list, so it is left out.
    int SwimmingCoinFish() {
        int n = 0;
        for (const auto& c : FishPoorManager::instance->GetNode()->Children())
            if (!c->IsPendingDestroy() && c->GetComponent<coinFishItemCollider>()) ++n;
        return n;
    }
    // Returns null while the window is not open, which lets a test check for it before using it.
    UICoinFish* CoinWindow() {
        reef::Node* n = Find("//UICoinFish(Clone)");
        return n ? n->GetComponent<UICoinFish>() : nullptr;
    }
    // Taps the node and waits out the shake and the reveal.
    void TapAndReveal(std::string_view path) {
        Click(path);
        engine.RunSeconds(1.3);
    }
};

TEST_F(ExtrasTest, AChestDropsAfterAHundredSecondsAndOpensIntoAFish) {
    StartWith({0, 0, 0, -1, 0, 0, 0, 0});
    // The waits add up to 100.1 s, so the chest is looked for just before and just after the 100 s
    // mark.
    engine.RunSeconds(99.5);
    EXPECT_FALSE(Chest()->ActiveSelf());
    engine.RunSeconds(0.6);
    ASSERT_TRUE(Chest()->ActiveSelf());
    EXPECT_EQ(Save().levelNowList[3], -3) << "the only empty cell";
    EXPECT_EQ(Chest()->Parent(), Find("//cell3"));
    EXPECT_FALSE(Screen()->isComposing) << "the timer waits for the chest";
    engine.RunSeconds(0.6);
    EXPECT_NEAR(Chest()->LocalPosition().y, 0, 0.01) << "it has dropped into place";
    EXPECT_EQ(Screen()->boxBtn->index(), 0);

    Click("//boxBtn");
    // Stops between the two stages: the shake is over and the open picture shows, but the chest is
    // still there. The next wait covers the reveal, after which the fish is in the cell.
    engine.RunSeconds(0.75);
    EXPECT_EQ(Screen()->boxBtn->index(), 1) << "open after the shake";
    EXPECT_TRUE(Screen()->isComposing) << "the next 100 s run from the opening";
    engine.RunSeconds(0.6);
    EXPECT_FALSE(Chest()->ActiveSelf());
    EXPECT_EQ(Save().levelNowList[3], 0) << "unLockLevel 0 gives LV.1";
    EXPECT_EQ(Text("//cell3/level"), "LV.1");
}

TEST_F(ExtrasTest, AChestFishIsThreeOrFourLevelsBelowTheBest) {
    StartWith(std::vector<int>(8, -1), 10);
    std::set<int> seen;
    // With a best level of 10 the fish is level 7 or 6. Sixteen chests make it very unlikely that
    // one of the two never turns up.
    for (int k = 0; k < 16; ++k) {
        // Asks for the chest directly instead of waiting 100 s each round. Its cell is read before
        // the tap, and emptied afterwards so the grid never fills up.
        Screen()->CheckOpenChest();
        const int cell = Screen()->boxIndex;
        TapAndReveal("//boxBtn");
        seen.insert(Save().levelNowList[cell]);
        GameSave::Data().levelNowList[cell] = -1;
    }
    EXPECT_EQ(seen, (std::set<int>{6, 7}));
}

TEST_F(ExtrasTest, AFullGridAtTheChestTimeStillGetsTheNextChest) {
    StartWith({0, 1, 0, 1, 0, 1, 0, 1}, 1);
    engine.RunSeconds(100.1);
    EXPECT_FALSE(Chest()->ActiveSelf());
    EXPECT_TRUE(Screen()->isComposing) << "the timer starts again";
    // Selling the fish in cell 2 makes the only free cell, so the next chest has to land there.
    Drag("//cell2", "//delete");
    engine.RunSeconds(99.7);
    EXPECT_TRUE(Chest()->ActiveSelf());
    EXPECT_EQ(Save().levelNowList[2], -3);
}

TEST_F(ExtrasTest, AnAutoMergeHoldsTheChestTimer) {
    StartWith(std::vector<int>(8, -1));
    engine.RunSeconds(50);
    const float before = Screen()->_chestTime;
    Screen()->ClickAutoMixBtn();
    // Longer than a whole chest wait, so a timer that kept running would have dropped one.
    engine.RunSeconds(120);
    EXPECT_FLOAT_EQ(Screen()->_chestTime, before);
    EXPECT_FALSE(Chest()->ActiveSelf());
    Screen()->StopAutoMix();
    // Only the rest of the wait is left: with about 50 s already counted, this runs about 50.2 s.
    engine.RunSeconds(100 - before + 0.2);
    EXPECT_TRUE(Chest()->ActiveSelf());
}

TEST_F(ExtrasTest, AShortPurchasePlacesOneCoinFishWorthSixTimesTheBuyPrice) {
    const double price = kPrice;
    // 500 coins less the price of 200 leave 300, which still counts as short.
    StartWith(std::vector<int>(8, -1), 0, 2.5 * price);
    ASSERT_EQ(Price(0), price);
    Click("//buy");  // 1.5 × price left: short
    ASSERT_TRUE(CoinFish()->ActiveSelf());
    const int cell = Screen()->coinFishIndex;
    EXPECT_EQ(Save().levelNowList[cell], -3);
    EXPECT_TRUE(Screen()->isHaveCoinFish);
    // The same coins again make this purchase short too, so only the waiting coin fish can hold
    // back another.
    GameSave::Data().coins = 2.5 * price;
    Click("//buy");
    EXPECT_EQ(CountCode(-3), 1) << "no second coin fish while one waits";

    TapAndReveal("//coinFishBtn");
    UICoinFish* window = CoinWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_DOUBLE_EQ(window->Coins(), 6 * price);
    EXPECT_EQ(window->numTex->Text(), "+" + BrinUtils::StringTool::FormatKMBT(6 * price, "F0"));
    const double before = Save().coins;
    Click("//getBtn");
    EXPECT_DOUBLE_EQ(Save().coins, before + 6 * price);
    EXPECT_EQ(Save().levelNowList[cell], -1);
    EXPECT_FALSE(CoinFish()->ActiveSelf());
    EXPECT_FALSE(Screen()->isHaveCoinFish);
    EXPECT_EQ(SwimmingCoinFish(), 1) << "the coin fish swims";

    // It swims to the leap zone, leaps out and is gone.
    reef::Node* icon = Screen()->coinFishJumpStart->Child(0);
    bool leapt = false;
    // The length of the swim is not fixed, so up to 8 s are stepped frame by frame. Stopping at
    // the first frame of the leap lets the following 1.8 s be measured from its start.
    for (int f = 0; f < 60 * 8 && !leapt; ++f) {
        engine.Step(1 / 60.0);
        leapt = icon->ActiveSelf();
    }
    ASSERT_TRUE(leapt);
    engine.RunSeconds(1.8);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(SwimmingCoinFish(), 0);

    // Within the cool-down a short purchase places none; after it, one again.
    GameSave::Data().coins = 2.5 * price;
    Click("//buy");
    EXPECT_FALSE(CoinFish()->ActiveSelf());
    engine.RunSeconds(100);
    GameSave::Data().coins = 2.5 * price;
    Click("//buy");
    EXPECT_TRUE(CoinFish()->ActiveSelf());
}

TEST_F(ExtrasTest, ClosingTheCoinFishWindowLeavesTheCoinFishWaiting) {
    StartWith(std::vector<int>(8, -1), 0, 2.5 * kPrice);
    Click("//buy");
    TapAndReveal("//coinFishBtn");
    const double before = Save().coins;
    // The path to the close button is built from the name of the panel that holds the amount.
    Click("//UICoinFish(Clone)/" + CoinWindow()->numTex->GetNode()->Parent()->Name() + "/close");
    engine.RunSeconds(1);
    EXPECT_DOUBLE_EQ(Save().coins, before);
    EXPECT_TRUE(CoinFish()->ActiveSelf());
    EXPECT_TRUE(Screen()->isHaveCoinFish);
    EXPECT_EQ(SwimmingCoinFish(), 0);
    TapAndReveal("//coinFishBtn");
    EXPECT_NE(CoinWindow(), nullptr) << "tapping again offers it again";
}

TEST_F(ExtrasTest, ACoinFishNeedsAnEmptyCell) {
    // 300 coins pay for one fish and leave 100. That is short, but the purchase has just taken the
    // last free cell.
    StartWith({0, 1, 2, 3, 4, 5, 6, -1}, 0, kPrice * 1.5);
    Click("//buy");  // fills the last cell, leaving 0.5 × price
    EXPECT_FALSE(CoinFish()->ActiveSelf());
    EXPECT_FALSE(Screen()->isHaveCoinFish);
}

TEST_F(ExtrasTest, SpeedUpCountsDownNinetySecondsWithTheIncomeDoubled) {
    // The save has to agree in three places: the pool list holds level 2 at cell 0, one pool place
    // is in use, and the grid marks cell 0 with -2.
    GameSave::Data().fishInPoorList = {2, -1, -1, -1, -1, -1, -1, -1};
    GameSave::Data().cellNowNum = 1;
    StartWith({-2, -1, -1, -1, -1, -1, -1, -1});
    const std::string normal = "+" + BrinUtils::StringTool::FormatKMBT(18, "F0") + "/S";
    const std::string doubled = "+" + BrinUtils::StringTool::FormatKMBT(36, "F0") + "/S";
    EXPECT_EQ(Text("//addCoinsNumOneSecondTex"), normal);
    engine.RunSeconds(0.6);  // the pool fish is placed under the touch cover first
    Click("//speedUp");
    EXPECT_EQ(Text("//addCoinsNumOneSecondTex"), doubled);
    EXPECT_FALSE(Find("//speedUp")->GetComponent<reef::Button>()->Interactable());
    // The figures are not plain seconds: the label starts at 60 for a boost of 90 s. From 00:59 to
    // 00:01 it drops 58 in 87 s, or one every 1.5 s.
    EXPECT_EQ(Text("//speedTimeTex"), "00:60");
    engine.RunSeconds(1.5);
    EXPECT_EQ(Text("//speedTimeTex"), "00:59");
    engine.RunSeconds(87);
    EXPECT_EQ(Text("//speedTimeTex"), "00:01");
    EXPECT_EQ(Text("//addCoinsNumOneSecondTex"), doubled);
    // Brings the total to 90.1 s, just past the end of the boost.
    engine.RunSeconds(1.6);
    EXPECT_EQ(Find("//speedTimeTex"), nullptr) << "the countdown is hidden";
    EXPECT_EQ(Text("//addCoinsNumOneSecondTex"), normal);
    EXPECT_TRUE(Find("//speedUp")->GetComponent<reef::Button>()->Interactable());
}

TEST_F(ExtrasTest, TheGlowBlinksEveryFiveSeconds) {
    StartWith(std::vector<int>(8, -1), 0, 2.5 * kPrice);
    Click("//buy");
    reef::Node* glow = CoinFish()->Child(0)->Child(0);
    auto* fade = glow->GetComponent<timerFade>();
    auto* group = glow->GetComponent<reef::CanvasGroup>();
    // The later checks are relative to this reading, so the glow may already have blinked before
    // the test looks. The expected alpha follows odd and even: 1 for odd, 0 for even.
    const int t0 = fade->t;
    engine.RunSeconds(5.6);
    EXPECT_EQ(fade->t, t0 + 1);
    EXPECT_FLOAT_EQ(group->Alpha(), static_cast<float>((t0 + 1) % 2));
    engine.RunSeconds(5);
    EXPECT_EQ(fade->t, t0 + 2);
    EXPECT_FLOAT_EQ(group->Alpha(), static_cast<float>((t0 + 2) % 2));
}

}  // namespace
