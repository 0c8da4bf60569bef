// Auto-merge on the real main screen, and its offer window.
#include "game_fixture.h"

#include "game_windows/ui_auo_mix.h"
#include "game_state/fish_item.h"
#include "main_screen/grid_moves.h"
#include "main_screen/ui_game_main.h"
#include "platform/services/json_record.h"
#include "platform/services/datetime_text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"

using BrinEvents::GlobalEvent;

namespace {

// Starts the main screen on a chosen eight-cell board, lets automatic merging run there, and
// checks the cells, the countdown text, the controls and the stored allowance. The first fixture
// mostly drives the screen object directly, while the derived one goes through the offer window by
// clicks. Boards are read back from the save data, and icon positions are checked against them
// separately. Flights and the countdown advance only as the engine is stepped, so a check's place
// between the steps is part of its meaning. Notices reach the tests through a global event,
// collected in a vector that the fixture owns.
std::vector<std::string>* g_notices = nullptr;
void OnNotice(std::string text) {
    if (g_notices) g_notices->push_back(std::move(text));
}

class AutoMixTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so it is checked
        // here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // The listener is a plain function and carries no fixture, so it finds the vector through
        // this pointer, which is set before the listener is added.
        g_notices = &notices;
        GlobalEvent::Addlistener("NoticeTip", &OnNotice);
    }
    // googletest runs this even after a set-up that skipped. The listener and the pointer go
    // first, so a notice sent while the game is taken down no longer reaches this fixture's
    // vector.
    void TearDown() override {
        GlobalEvent::Removelistener("NoticeTip", &OnNotice);
        g_notices = nullptr;
        GameFixture::TearDown();
    }
    void StartWith(std::vector<int> cells) {
        // Best level 20: no unlock window in the way; the coins stay as they are.
        StartGameWith(std::move(cells), 20, GameSave::Data().coins);
        // Fetched again on each start, because a test may call this several times and Leave ends
        // the scene the previous pointer came from.
        screen = UIManager::Instance()->GetWindow<UIGameMain>();
        ASSERT_NE(screen, nullptr);
    }
    // Ends the game scene, so the next start reads the save afresh.
    void Leave() {
        engine.CreateScene("between");
        engine.RunFrames(1);
    }
    // A reference into the live save, so a value read after a step is the current one. Copy it to
    // keep an earlier board.
    const std::vector<int>& Cells() { return GameSave::Data().levelNowList; }
    std::string Timer() { return screen->autoMixTimerTex->Text(); }
    fishItem* Cell(int i) { return screen->Cell(i); }
    // A flight is recognised by the icon's parent, not its position: an icon in the air hangs
    // under another node than its cell.
    bool Flying(int i) { return Cell(i)->icon->GetNode()->Parent() != Cell(i)->GetNode(); }
    // Steps until cell i's icon has left its cell (at most two seconds).
    bool RunUntilFlying(int i) {
        // Looks before stepping, so an icon already in the air costs no time. The return after the
        // loop covers the state left by the last step.
        for (int f = 0; f < 120; ++f) {
            if (Flying(i)) return true;
            engine.Step(1 / 60.0);
        }
        return Flying(i);
    }
    // Every icon sits in its own cell at rest once nothing moves.
    void ExpectIconsHome() {
        for (int i = 0; i < 8; ++i) {
            reef::Node* icon = Cell(i)->icon->GetNode();
            EXPECT_EQ(icon->Parent(), Cell(i)->GetNode()) << "cell " << i;
            EXPECT_NEAR(icon->LocalPosition().y, 27.6f, 0.01f) << "cell " << i;
            // Only values from 0 up are fish. Empty, pool and chest cells (-1, -2, -3) must hide
            // the icon, yet it still has to be back in its cell.
            EXPECT_EQ(Cell(i)->icon->Enabled(), Cells()[i] >= 0) << "cell " << i;
        }
    }
    // A drag that holds still over `to` for `holdFrames` frames before letting go.
    void DragAndHold(int from, int to, int holdFrames) {
        reef::Vec2 a = CenterOf("//cell" + std::to_string(from)), b = CenterOf("//cell" + std::to_string(to));
        reef::PointerInput::Press(a);
        engine.Step(1 / 60.0);
        // Four moves at 25, 50, 75 and 100 percent of the way. With the press that makes five
        // steps, about 0.08 seconds, so a drag without a hold can end before a flight does.
        for (int i = 1; i <= 4; ++i) {
            reef::PointerInput::Move(reef::Lerp(a, b, i / 4.0f));
            engine.Step(1 / 60.0);
        }
        engine.RunFrames(holdFrames);
        reef::PointerInput::Release(b);
        engine.RunFrames(2);
    }

    UIGameMain* screen = nullptr;
    std::vector<std::string> notices;
};

// The result is {cell that flies, cell it lands on}, or {-1, -1} without a pair. For {2, 2, 2} it
// is {2, 0}: the last cell flies, and it goes to cell 0 rather than to its neighbour 1.
TEST_F(AutoMixTest, ChoosesTheHighestCellWithAPartnerAndItsLowestPartner) {
    struct Case {
        std::vector<int> cells;
        std::array<int, 2> pair;
    } cases[] = {
        {{3, 5, 3, 5, -1, -1, -1, -1}, {3, 1}},
        {{2, 2, 2, -1, -1, -1, -1, -1}, {2, 0}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {-1, -1}},
        {{-1, -1, -1, -1, -1, -1, -1, -1}, {-1, -1}},
        {{-2, 4, -3, -2, 4, -3, -1, -1}, {4, 1}},  // pool, chest and empty cells never pair
        {{-2, -2, -3, -3, -1, -1, 0, 9}, {-1, -1}},
        {{7, -1, -1, -1, -1, -1, -1, 7}, {7, 0}},
    };
    StartWith(std::vector<int>(8, -1));
    for (const Case& c : cases) {
        // Written straight into the save without redrawing, since only the search over the list is
        // under test.
        GameSave::Data().levelNowList = c.cells;
        EXPECT_EQ(screen->FindIndexInList(), c.pair) << ::testing::PrintToString(c.cells);
    }
}

TEST_F(AutoMixTest, MergesPairAfterPairAndCountsDown) {
    StartWith({3, 5, 3, 5, -1, -1, -1, -1});
    // Taken before the click, so the stored end time should lie 180 seconds after it, with one
    // second of slack.
    auto now = reef::WallClock::Now();
    screen->ClickAutoMixBtn();
    EXPECT_FALSE(screen->autoMixBtn->Interactable());
    EXPECT_TRUE(screen->maskBg->ActiveSelf());
    auto end = reef::ParseDateTime(GameSave::Data().autoMixEndTime);
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->SecondsSince(now), 180, 1);

    ASSERT_TRUE(RunUntilFlying(3)) << "cell 3 flies first";
    EXPECT_EQ(Cell(3)->icon->GetNode()->Parent(), UIManager::Instance()->GetNode());
    // Counted from take-off: by now the fish must have landed, leaving -1 behind and raising the
    // target from 5 to 6.
    engine.RunSeconds(0.35);
    EXPECT_EQ(Cells()[3], -1);
    EXPECT_EQ(Cells()[1], 6) << "3, 5, 3, 5: cell 3's fish lands on cell 1";
    EXPECT_EQ(Timer(), "") << "the countdown is first written after a second";
    // These two checks also bound the take-off. If it comes T seconds after the start, T + 0.35
    // must be under one second and T + 0.65 at least one, so T lies between about 0.35 and 0.65.
    engine.RunSeconds(0.3);
    EXPECT_EQ(Timer(), "02:59");
    engine.RunSeconds(1.0);
    EXPECT_EQ(Cells()[2], -1);
    EXPECT_EQ(Cells()[0], 4) << "then cell 2 onto cell 0";
    EXPECT_EQ(GameSave::Data().mixCount, 2) << "each automatic merge counts";
    engine.RunSeconds(0.5);
    ExpectIconsHome();
    EXPECT_EQ(Cells(), (std::vector<int>{4, 6, -1, -1, -1, -1, -1, -1}));
}

TEST_F(AutoMixTest, WithoutPairsNothingMergesAndTheCountdownEndsAfterThreeMinutes) {
    // Eight different levels leave no pair, so the countdown alone can end this run.
    StartWith({0, 1, 2, 3, 4, 5, 6, 7});
    screen->ClickAutoMixBtn();
    std::vector<std::string> texts;
    int frames = 0;
    // The cap of 200 simulated seconds turns a run that never stops into a failure instead of a
    // hang.
    while (screen->isAutoMix && frames < 200 * 60) {
        engine.Step(1 / 60.0);
        ++frames;
        // Records changes only. The first entry is the empty text of the first second, which is
        // why "02:59" is expected at index 1.
        if (texts.empty() || texts.back() != Timer()) texts.push_back(Timer());
    }
    EXPECT_FALSE(screen->isAutoMix);
    EXPECT_GE(frames / 60.0, 179.0);
    EXPECT_LE(frames / 60.0, 181.0);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[1], "02:59");
    // The step that reaches 00:00 stops the run and clears the text in the same frame.
    EXPECT_EQ(texts[texts.size() - 2], "00:01");
    EXPECT_EQ(texts.back(), "");
    EXPECT_EQ(Cells(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(screen->autoMixBtn->Interactable());
    EXPECT_FALSE(screen->maskBg->ActiveSelf());
}

TEST_F(AutoMixTest, CloseButtonStopsAtOnceEvenWithAFishInTheAir) {
    StartWith({3, 5, 3, 5, -1, -1, -1, -1});
    EXPECT_EQ(Find("//closeAutoMixBtn"), nullptr) << "hidden until a start";
    screen->StopAutoMix();  // stopping what never started does nothing
    EXPECT_TRUE(screen->autoMixBtn->Interactable());

    screen->ClickAutoMixBtn();
    // Long enough for the first pair to merge (5 and 5 into 6 on cell 1) and for the countdown to
    // be written once. Cell 2 is the next to fly.
    engine.RunSeconds(1.2);
    EXPECT_EQ(Timer(), "02:59");
    ASSERT_TRUE(RunUntilFlying(2));
    Click("//closeAutoMixBtn");
    EXPECT_FALSE(screen->isAutoMix);
    EXPECT_EQ(Timer(), "");
    EXPECT_TRUE(screen->autoMixBtn->Interactable());
    EXPECT_FALSE(screen->maskBg->ActiveSelf());
    // Longer than the time between two merges, so a run that went on after the stop would change
    // the board.
    engine.RunSeconds(3);
    EXPECT_EQ(Cells(), (std::vector<int>{3, 6, 3, -1, -1, -1, -1, -1})) << "the fish in the air went home";
    ExpectIconsHome();
    Click("//autoBtn");
    EXPECT_NE(Find("//UIAuoMix(Clone)"), nullptr) << "the button opens the offer again";
}

// An automatic flight meets the player's hand on the same cells: whatever lands first, no
// fish is copied or lost. The board is {2, 2, -1, …} plus a third fish where given; the
// chosen pair is (A, B) and the player drags `from` onto `to` while A is in the air.
TEST_F(AutoMixTest, ManualDropsDuringAFlightKeepTheWorthOfTheBoard) {
    struct Case {
        const char* what;
        std::vector<int> cells;
        // The cell whose icon the test waits for. Its target is not stored; it follows from the
        // board, as the lowest cell with an equal fish.
        int a;  // flies onto b
        int from, to, hold;
        std::vector<int> after;
    } cases[] = {
        {"target moved away", {2, 2, -1, -1, -1, -1, -1, -1}, 1, 0, 2, 0, {-1, 2, 2, -1, -1, -1, -1, -1}},
        {"flying fish dropped elsewhere", {2, 2, -1, -1, -1, -1, -1, -1}, 1, 1, 2, 0, {2, -1, 2, -1, -1, -1, -1, -1}},
        {"target merged by hand onto the flyer", {2, 2, -1, -1, -1, -1, -1, -1}, 1, 0, 1, 0,
         {-1, 3, -1, -1, -1, -1, -1, -1}},
        {"third fish merged into the target", {2, 2, -1, -1, -1, 2, -1, -1}, 5, 1, 0, 0,
         {3, -1, -1, -1, -1, 2, -1, -1}},
        {"target held through the landing", {2, 2, -1, -1, -1, -1, -1, -1}, 1, 0, 2, 30,
         {-1, 2, 2, -1, -1, -1, -1, -1}},
        {"flyer held through the landing", {2, 2, -1, -1, -1, -1, -1, -1}, 1, 1, 2, 30,
         {2, -1, 2, -1, -1, -1, -1, -1}},
    };
    // In the row with a third fish, cell 5 flies to cell 0 while the player merges 1 into 0. Cell
    // 0 then holds a 3, the flying 2 no longer matches, and it must return to cell 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.cells);
        // Merging must keep this sum, so one fish of level 3 has to count as much as two of level
        // 2.
        double worth = GridWorth(GameSave::Data());
        screen->ClickAutoMixBtn();
        ASSERT_TRUE(RunUntilFlying(c.a));
        DragAndHold(c.from, c.to, c.hold);
        engine.RunSeconds(0.5);  // the landing and any merge settle; the next flight is not due
        // Several rows end with two equal fish, which the next flight would merge, so the run is
        // stopped before the board is compared.
        screen->StopAutoMix();
        engine.RunSeconds(0.5);
        EXPECT_EQ(Cells(), c.after);
        EXPECT_DOUBLE_EQ(GridWorth(GameSave::Data()), worth);
        ExpectIconsHome();
        Leave();
    }
}

class AutoMixOfferTest : public AutoMixTest {
protected:
    UIAuoMix* Open() {
        Click("//autoBtn");
        auto* offer = UIManager::Instance()->GetWindow<UIAuoMix>();
        engine.RunSeconds(0.6);
        return offer;
    }
    std::string Remain() { return Find("//remainCountsTex")->GetComponent<reef::TextLabel>()->Text(); }
};

TEST_F(AutoMixOfferTest, FreshSaveOffersTwentyAndAStartTakesOne) {
    StartWith({3, 5, 3, 5, -1, -1, -1, -1});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Remain(), "今日剩余20次");
    Click("//autoMixBtn");
    EXPECT_TRUE(screen->isAutoMix);
    EXPECT_EQ(GameSave::Data().autoMixCount, 19);
    // Parsed from the settings store, which shows that the lower count was saved and not just
    // changed in memory.
    auto stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->autoMixCount, 19);
    engine.RunSeconds(1);
    EXPECT_EQ(Find("//UIAuoMix(Clone)"), nullptr) << "the offer closes";
}

TEST_F(AutoMixOfferTest, TwentyRunsInADayThenTheNotice) {
    StartWith(std::vector<int>(8, -1));
    for (int run = 1; run <= 20; ++run) {
        ASSERT_NE(Open(), nullptr) << run;
        // Read before the click that uses up a run: 20 on the first round, 1 on the twentieth.
        EXPECT_EQ(Remain(), "今日剩余" + std::to_string(21 - run) + "次");
        Click("//autoMixBtn");
        EXPECT_TRUE(screen->isAutoMix) << run;
        engine.RunSeconds(0.6);
        // Each run is ended by hand, since the next round needs the offer again long before three
        // minutes are over.
        Click("//closeAutoMixBtn");
        EXPECT_FALSE(screen->isAutoMix) << run;
    }
    EXPECT_TRUE(notices.empty());
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Remain(), "今日剩余0次");
    Click("//autoMixBtn");
    EXPECT_EQ(notices, std::vector<std::string>{"今日剩余次数不足，明日再来"});
    EXPECT_FALSE(screen->isAutoMix);
    EXPECT_EQ(GameSave::Data().autoMixCount, 0);
}

TEST_F(AutoMixOfferTest, NoRunsLeftShowsTheNoticeAndStartsNothing) {
    GameSave::Data().autoMixCount = 0;
    // An hour ago is less than a day, so opening the offer must not refill the count of 0.
    GameSave::Data().autoMixEndTime = reef::FormatDateTime(reef::WallClock::Now().AddSeconds(-3600));
    StartWith({3, 3, -1, -1, -1, -1, -1, -1});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Remain(), "今日剩余0次");
    Click("//autoMixBtn");
    EXPECT_EQ(notices, std::vector<std::string>{"今日剩余次数不足，明日再来"});
    EXPECT_FALSE(screen->isAutoMix);
    EXPECT_EQ(GameSave::Data().autoMixCount, 0);
    // Time enough for the pair of threes to merge had a run begun, so the unchanged cell 0 shows
    // that none did.
    engine.RunSeconds(2);
    EXPECT_NE(Find("//UIAuoMix(Clone)"), nullptr) << "the window stays open";
    EXPECT_EQ(Cells()[0], 3);
}

TEST_F(AutoMixOfferTest, AllowanceComesBackAFullDayAfterTheLastRun) {
    struct Case {
        double hoursSinceEnd;
        // The limit is a full 24 hours: 23.99 hours is 36 seconds short and keeps the 3, while 24
        // gives 20 again.
        int remain;
    } cases[] = {{1, 3}, {23, 3}, {23.99, 3}, {24, 20}, {25, 20}, {24 * 400, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursSinceEnd);
        GameSave::Data().autoMixCount = 3;
        GameSave::Data().autoMixEndTime =
            reef::FormatDateTime(reef::WallClock::Now().AddSeconds(-c.hoursSinceEnd * 3600));
        StartWith(std::vector<int>(8, -1));
        ASSERT_NE(Open(), nullptr);
        // Checked before any start is clicked, so opening the offer is enough to refill the saved
        // count.
        EXPECT_EQ(GameSave::Data().autoMixCount, c.remain);
        EXPECT_EQ(Remain(), "今日剩余" + std::to_string(c.remain) + "次");
        Leave();
    }
}

}  // namespace
