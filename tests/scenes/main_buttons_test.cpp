// The main screen's command buttons, pressed through the real pointer path.
#include "main_screen/main_buttons.h"

#include "game_state/game_manager.h"
#include "main_screen/ui_game_main.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "window_fixture.h"
#include "window_framework/ui_manager.h"

namespace {

// Presses the command buttons on a started main screen and reads the results from the save, the
// labels and the lists of sounds and opened pages that WindowFixture keeps.
class MainButtonsTest : public WindowFixture {
  protected:
    float BubbleAlpha() { return Screen()->qipao->Alpha(); }
};

TEST_F(MainButtonsTest, BuyTakesTheBuyLevelOfTheBestFish) {
    // Both numbers are zero-based levels. The bought level is four below the best one and never
    // under 0: unlock 4 and 0 both give 0, 7 gives 3 and 20 gives 16.
    struct Case {
        int unlock;
        int bought;
    };
    for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{7, 3}, Case{20, 16}}) {
        StartAt(c.unlock);
        Click("//buy");
        EXPECT_EQ(GameSave::Data().levelNowList[0], c.bought) << "unLockLevel " << c.unlock;
        // Labels count levels from one, so a bought level of 16 reads LV.17.
        EXPECT_EQ(Text("//cell0/level"), "LV." + std::to_string(c.bought + 1));
    }
}

TEST_F(MainButtonsTest, NamesAreExactAndUnknownOnesOnlyClick) {
    StartAt(3);
    // Called for its side effect: it drops the sounds of the start-up, so each round below sees
    // only its own click.
    Played();
    size_t windows = Windows();
    double coins = GameSave::Data().coins;
    // Wrong case, a trailing space and the empty string must all miss, which shows that names are
    // matched whole and without trimming.
    for (const char* name : {"Shop", "BUY", "buy ", "", "speedUp", "nothing"}) {
        Screen()->ClickButtonDown(name);
        engine.RunFrames(2);
        EXPECT_EQ(Played(), std::vector<std::string>{"click"}) << '"' << name << '"';
        EXPECT_EQ(Windows(), windows) << '"' << name << '"';
        EXPECT_EQ(GameSave::Data().coins, coins) << '"' << name << '"';
    }
    // The first cell is still empty, so none of the near misses bought a fish.
    EXPECT_EQ(GameSave::Data().levelNowList[0], -1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainButtonsTest, TableNamesAreUnique) {
    auto commands = MainButtonCommands();
    for (size_t i = 0; i < commands.size(); ++i) {
        // Addresses are compared, not names: with two entries of the same name the lookup could
        // return only one of them, and the other index would fail here.
        EXPECT_EQ(FindMainButtonCommand(commands[i].name), &commands[i]) << commands[i].name;
        EXPECT_NE(commands[i].run, nullptr) << commands[i].name;
    }
}

// The bubble needs a short fade at both ends, so the checks keep clear of the exact moments: 0.5 s
// after the tap it is gone, at 19.9 s still gone, at 20.55 s back.
TEST_F(MainButtonsTest, BubbleHidesForTwentySecondsAfterEachTap) {
    StartAt(0);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1);
    Click("//qipao");
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0);
    engine.RunSeconds(19.4);  // 19.9 s after the tap
    EXPECT_FLOAT_EQ(BubbleAlpha(), 0);
    engine.RunSeconds(0.65);  // 20.55 s: the fade back has finished
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1);

    // A second tap 5 s after the first brings it back 20 s after itself as well.
    Click("//qipao");
    engine.RunSeconds(5);
    Click("//qipao");
    // This is 5 + 15.6 = 20.6 s after the first tap but only 15.6 s after the second. The bubble
    // is visible here, so the second tap does not cancel the first one's wait.
    engine.RunSeconds(15.6);  // the first tap's wait ends
    EXPECT_FLOAT_EQ(BubbleAlpha(), 1);
}

TEST_F(MainButtonsTest, DocumentLinksOpenTheShippedPages) {
    StartAt(0);
    Click("//yonghu");
    Click("//yisi");
    // Stops the test before the indexing below if a click opened nothing.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].starts_with("file://")) << opened[0];
    EXPECT_TRUE(opened[0].ends_with("/docs/agreement.html")) << opened[0];
    EXPECT_TRUE(opened[1].ends_with("/docs/privacy.html")) << opened[1];
    std::string path = opened[1].substr(7);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(MainButtonsTest, DragonFlightShowsTheDragonPicture) {
    StartAt(0);
    Screen()->DragonFly(2);
    reef::Node* picture = Find("//dragonFly/icon(Clone)/dragonIcon");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetComponent<reef::Image>()->GetSprite(),
              GameManager::Instance()->GetDragonSprite(2));
    engine.RunSeconds(0.1);
    EXPECT_TRUE(picture->ActiveInHierarchy()) << "the picture is on its way";
    engine.RunSeconds(3);
    // The node is switched off, not destroyed, which is why the pointer taken before the flight
    // can still be read here.
    EXPECT_FALSE(picture->ActiveInHierarchy()) << "and back in its pool after the flight";

    int before = 0;
    // The counts are summed because the test does not fix which dragon is given. For the same
    // reason only the start of the window's title is compared.
    for (int n : GameSave::Data().dragonNumList) before += n;
    Screen()->Test();
    reef::Node* unlock = Find("//UIUnlock(Clone)");
    ASSERT_NE(unlock, nullptr) << "the test opens the unlock window";
    EXPECT_TRUE(unlock->Find("content/nameTex")
                    ->GetComponent<reef::TextLabel>()
                    ->Text()
                    .starts_with("<color=yellow>神龙赐福</color>"));
    int after = 0;
    for (int n : GameSave::Data().dragonNumList) after += n;
    EXPECT_EQ(after, before + 1) << "with a dragon";
}

TEST_F(MainButtonsTest, LevelUpAwardButtonOpensItsWindow) {
    StartAt(26);
    Click("//levelUpRpBtn");
    reef::Node* w = Find("//UILevelUpAward(Clone)");
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->Find("content/bar/sliderImage")->GetComponent<reef::Image>()->FillAmount(),
                    0.7f);
}

}  // namespace
