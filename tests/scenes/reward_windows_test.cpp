// The reward windows on the real game scene: offline income, the unlock window and its
// dragon, the red packet and the level-up award.
#include <cmath>

#include "core_utils/string_tool.h"
#include "game_fixture.h"
#include "game_state/config_manager.h"
#include "game_state/game_manager.h"
#include "game_windows/ui_get_rp.h"
#include "game_windows/ui_level_up_award.h"
#include "game_windows/ui_offline.h"
#include "game_windows/ui_unlock.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/services/datetime_text.h"
#include "platform/services/json_record.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"

using BrinEvents::GlobalEvent;

namespace {

// A fixed present makes the time away and the stored time text exact.
const reef::DateTime kNow{2026, 12, 22, 12, 0, 0};

// The listeners are plain functions, so their counts live outside the fixture and are reset before
// each test.
int g_cashRefresh = 0, g_realRefresh = 0;
void OnCash(bool) { ++g_cashRefresh; }
void OnReal(bool) { ++g_realRefresh; }

class RewardWindowsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartGame();
        // Reset after the game has started and before listening, so refreshes sent during start-up
        // are not counted.
        g_cashRefresh = g_realRefresh = 0;
        GlobalEvent::Addlistener("GetCashRpRefresh", &OnCash);
        GlobalEvent::Addlistener("GetRealRpRefresh", &OnReal);
    }
    void TearDown() override {
        GlobalEvent::Removelistener("GetCashRpRefresh", &OnCash);
        GlobalEvent::Removelistener("GetRealRpRefresh", &OnReal);
        GameFixture::TearDown();
    }
    template <class W>
    W* Open() {
        return UIManager::Instance()->OpenWindow<W>();
    }
    static std::string TextOf(const reef::Handle<reef::TextLabel>& t) {
        // A missing label gives a text that matches no expected value, so the test fails with a
        // message instead of crashing.
        return t ? t->Text() : "<none>";
    }
    // The record as last written to the store.
    SaveData Stored() {
        auto s = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
        // An absent or unreadable record yields default values, so the comparison in the test
        // fails rather than the read.
        return s ? *s : SaveData{};
    }
    // Puts these fish in the pool, with the leave time `seconds` before now.
    void AwayWith(std::vector<int> pool, double seconds) {
        SaveData& d = GameSave::Data();
        // Slots not named in `pool` must be empty, or fish from an earlier case would add income.
        // `pool` may hold at most kCellCount entries.
        d.fishInPoorList = std::vector<int>(kCellCount, -1);
        for (size_t i = 0; i < pool.size(); ++i) d.fishInPoorList[i] = pool[i];
        reef::WallClock::SetManual(kNow);
        // A negative `seconds` puts the leave time in the future, as after the clock was set back.
        // Only the record in memory changes; a test that restarts the game has to save it itself.
        d.signTime = reef::FormatDateTime(kNow.AddSeconds(-seconds));
    }
};

// The amount is the sum of the fish's rewards per second, times the seconds away, times a half.
// Level 2 earns 18 a second, so 9900 s pay 18 × 9900 × 0.5 = 89100.
TEST_F(RewardWindowsTest, OfflineShowsTheTimeAwayAndPaysHalfThePoolRate) {
    struct Case {
        std::vector<int> pool;
        double seconds;
        const char* label;
        double amount;
    };
    const Case cases[] = {
        {{0}, 600, "0小时10分钟", 1500},       // 5/s × 600 s × 0.5
        {{0, 1}, 7140, "1小时59分钟", 53550},  // (5 + 10)/s; never rounded up to 2 hours
        {{2}, 9900, "2小时45分钟", 89100},
        {{0}, 59, "0小时0分钟", 147},                              // 147.5: whole coins, truncated
        {{-1, 0}, 600, "0小时10分钟", 1500},                       // empty slots add nothing
        // Eight LV.34 fish away for 10 000 hours: no cap, and far past the 32-bit range.
        {std::vector<int>(8, 33), 3.6e7, "10000小时0分钟", 8 * ConfigManager::GetFishDataForIndex(33).reward * 1.8e7},
        {{0}, -3600, "0小时0分钟", 0},                             // the clock moved back: nothing
    };
    for (const Case& c : cases) {
        AwayWith(c.pool, c.seconds);
        // Starting from 100 shows that the claim is added to the balance and does not replace it.
        GameSave::Data().coins = 100;
        UIOffline* w = Open<UIOffline>();
        ASSERT_NE(w, nullptr);
        w->Init();
        EXPECT_EQ(TextOf(w->timerTex), c.label) << c.seconds;
        EXPECT_EQ(w->CoinNum(), c.amount) << c.seconds;
        EXPECT_EQ(TextOf(w->numTex), "+" + BrinUtils::StringTool::FormatKMBT(c.amount, "F0"));
        w->ClickGetBtn();
        EXPECT_EQ(GameSave::Data().coins, 100 + c.amount)
            << "credited in full, in the coins' own type";
        EXPECT_EQ(Stored().coins, 100 + c.amount) << "and saved";
        EXPECT_EQ(Stored().signTime, "2026/12/22 12:00:00") << "the claim is the new leave time";
        // The window must be gone before the next case, which then opens a fresh one that can be
        // claimed again.
        engine.RunSeconds(0.7);
        EXPECT_EQ(Find("//UIOffline(Clone)"), nullptr) << "closed and gone";
    }
}

TEST_F(RewardWindowsTest, OfflineDoublePaysTwiceOnceAndCloseNothing) {
    AwayWith({0}, 600);
    GameSave::Data().coins = 0;
    UIOffline* w = Open<UIOffline>();
    w->Init();
    w->ClickDoubleGetBtn();
    // The window is still closing, so its buttons can be pressed again. The first press paid 2 ×
    // 1500 = 3000, and the later ones must add nothing.
    w->ClickDoubleGetBtn();
    w->ClickGetBtn();
    EXPECT_EQ(GameSave::Data().coins, 3000) << "twice the amount, and only one claim per opening";
    engine.RunSeconds(0.7);

    AwayWith({0}, 600);
    // Kept to show that closing without a claim leaves the leave time alone, so the income is
    // still due.
    std::string left = GameSave::Data().signTime;
    w = Open<UIOffline>();
    w->Init();
    w->Close();
    w->ClickGetBtn();  // during the out-animation
    EXPECT_EQ(GameSave::Data().coins, 3000) << "closing pays nothing";
    EXPECT_EQ(GameSave::Data().signTime, left) << "and stores nothing";
}

TEST_F(RewardWindowsTest, StartUpOffersOfflineIncomeOnlyWhenDue) {
    for (bool due : {true, false}) {
        engine.LoadScene("loading");
        engine.RunFrames(1);
        AwayWith(due ? std::vector<int>{0} : std::vector<int>{}, 600);
        // The cell's mark, the pool slot and the counter have to agree, as they do after a fish is
        // really sent.
        GameSave::Data().levelNowList[0] = due ? kCellInPool : kCellEmpty;
        GameSave::Data().cellNowNum = due ? 1 : 0;
        // The record is written before GameSave is destroyed, so the restarted game has it to
        // load.
        GameSave::Save();
        GameSave::Destroy();
        StartGame();
        reef::Node* w = Find("//UIOffline(Clone)");
        EXPECT_EQ(w != nullptr, due);
        if (w) {
            EXPECT_EQ(w->GetComponent<UIOffline>()->CoinNum(), 1500);
        }
    }
}

TEST_F(RewardWindowsTest, UnlockShowsTheMergeThenTheNewFish) {
    UIUnlock* w = Open<UIUnlock>();
    // Levels count from 0 here: 7 is shown as LV8 with sprite lv08, and the two merging copies
    // show the level below, lv07.
    w->Init(7);
    const CSVFishData row = ConfigManager::GetFishDataForIndex(7);
    EXPECT_EQ(TextOf(w->nameTex), "LV8 " + row.name);
    EXPECT_EQ(w->icon->GetSprite()->name, "lv08");
    EXPECT_EQ(w->icon1->GetSprite()->name, "lv07") << "the two fish that merged";
    EXPECT_EQ(w->icon2->GetSprite()->name, "lv07");
    reef::Node* left = w->icon1->GetNode();
    reef::Node* right = w->icon2->GetNode();
    reef::Node* title = w->nameTex->GetNode();
    EXPECT_FALSE(w->icon->GetNode()->ActiveSelf());
    EXPECT_EQ(title->LocalScale().x, 0);

    // The checks follow one animation by its running time: apart at 0.45 s, flying together at
    // 0.95 s, met and hidden at 1.1 s, and the new fish shown by 2 s.
    engine.RunSeconds(0.45);
    EXPECT_NEAR(left->LocalPosition().x, -280, 1e-3) << "the copies grow apart";
    EXPECT_NEAR(right->LocalPosition().x, 280, 1e-3);
    EXPECT_NEAR(left->LocalPosition().y, 70, 1e-3);
    EXPECT_GT(left->LocalScale().x, 0.9f);
    engine.RunSeconds(0.5);
    EXPECT_LT(std::abs(left->LocalPosition().x), 120) << "then fly together";
    EXPECT_LT(std::abs(right->LocalPosition().x), 120);
    EXPECT_GT(left->GetComponent<reef::UIEffect>()->ColorFactor(), 0.9f) << "flashing white";
    engine.RunSeconds(0.15);
    EXPECT_NEAR(left->LocalPosition().x, 0, 1e-3) << "and meet";
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_TRUE(w->system->IsPlaying()) << "the burst";
    engine.RunSeconds(0.9);
    EXPECT_TRUE(w->icon->GetNode()->ActiveSelf()) << "the new fish";
    EXPECT_NEAR(title->LocalScale().x, 1, 1e-3);

    // Init can be called again on an open window and must replace the name.
    w->Init(33);
    EXPECT_EQ(TextOf(w->nameTex), "LV34 " + ConfigManager::GetFishDataForIndex(33).name);
}

TEST_F(RewardWindowsTest, UnlockGiftIsSavedAtOnceAndTakenOnce) {
    GameSave::Data().coins = 500;
    UIUnlock* w = Open<UIUnlock>();
    w->Init(3);
    // This button neither pays nor closes, so the gift of 1000 can still be taken by the other
    // one.
    w->ClickDoubleGetBtn();
    EXPECT_EQ(GameSave::Data().coins, 500) << "the double button does nothing";
    EXPECT_TRUE(w->GetNode()->ActiveSelf());
    w->ClickGetBtn();
    // Pressed during the closing animation: 500 + 1000 stays 1500.
    w->ClickGetBtn();
    EXPECT_EQ(GameSave::Data().coins, 1500);
    EXPECT_EQ(Stored().coins, 1500) << "stored at once";
    engine.RunSeconds(0.7);
    EXPECT_EQ(Find("//UIUnlock(Clone)"), nullptr);
}

TEST_F(RewardWindowsTest, DragonIsCountedAtOnceAndFliesWhenTheWindowCloses) {
    // With all counts at zero, the one that becomes 1 tells which dragon was drawn.
    GameSave::Data().dragonNumList = {0, 0, 0, 0, 0};
    GameSave::Data().coins = 0;
    UIUnlock* w = Open<UIUnlock>();
    // Level 33 is the last ordinary fish (LV34), so 34 asks for a dragon. Its kind is drawn by the
    // window and is also its offset from row 34 of the fish table.
    w->Init(34);
    int kind = -1;
    for (int k = 0; k < kDragonCount; ++k)
        if (Stored().dragonNumList[k] == 1) kind = k;
    ASSERT_GE(kind, 0) << "one dragon counted and saved before any press";
    EXPECT_EQ(TextOf(w->nameTex), "<color=yellow>神龙赐福</color> — " +
                                      ConfigManager::GetFishDataForIndex(34 + kind).name);
    EXPECT_EQ(w->icon->GetSprite()->name, "lv35_" + std::to_string(kind));
    EXPECT_EQ(w->icon1->GetSprite()->name, "lv34") << "two of the last fish merged";
    reef::Vec2 size = reef::RectLayout::Of(w->icon->GetNode())->SizeDelta();
    EXPECT_EQ(size, (reef::Vec2{480, 480})) << "a dragon keeps the node's size";

    // Long enough for the merge animation to finish before the gift is taken.
    engine.RunSeconds(2);
    w->ClickGetBtn();
    EXPECT_EQ(GameSave::Data().coins, 1000) << "the gift comes with the dragon too";
    reef::Node* flying = Find("//dragonFly/icon(Clone)");
    ASSERT_NE(flying, nullptr) << "the flight started";
    EXPECT_EQ(flying->Find("dragonIcon")->GetComponent<reef::Image>()->GetSprite()->name,
              "lv35_" + std::to_string(kind));
    // Taking the gift already started the flight, so closing again must not start a second one.
    w->Close();
    engine.RunSeconds(0.2);
    int flights = 0;
    for (const auto& c : Find("//dragonFly")->Children())
        flights += c->ActiveSelf() && c->Name() == "icon(Clone)";
    EXPECT_EQ(flights, 1) << "one flight for one dragon";
}

// The rows sit on both sides of each step: 199999.5 coins still draw from 6000 to 20000, while
// 200000 draw from 1000 to 9000. The lower bound can be drawn, the upper one cannot.
TEST_F(RewardWindowsTest, RedPacketAmountFollowsTheCoins) {
    struct Case {
        double coins;
        int min, max;
    };
    const Case cases[] = {
        {0, 6000, 20000},     {199999.5, 6000, 20000}, {200000, 1000, 9000}, {1199999, 1000, 9000},
        {1200000, 600, 2000}, {2400000, 100, 1000},    {1e15, 100, 1000},
    };
    UIGetRp* w = Open<UIGetRp>();
    for (const Case& c : cases) {
        // One window serves all rows, so each draw has to read the current balance rather than one
        // kept from opening.
        GameSave::Data().coins = c.coins;
        // The starting values are the wrong way round on purpose, so the first draw in range
        // replaces both.
        int lo = c.max, hi = c.min;
        for (int i = 0; i < 300; ++i) {
            int n = w->GetRPNum();
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
        EXPECT_GE(lo, c.min) << c.coins;
        EXPECT_LT(hi, c.max) << c.coins;
        // The amounts are random, so 300 draws are only required to span more than half the range;
        // a constant amount would fail.
        EXPECT_GT(hi - lo, (c.max - c.min) / 2) << "spread over the range";
    }
}

TEST_F(RewardWindowsTest, RedPacketCreditsWhatItShowsOnce) {
    struct Case {
        bool bonus;
        int cash, rp;  // the counters before
        bool atTop;    // the counters stay at the top of their range instead of wrapping
    };
    // In the last row the cash counter is already full and the other is one short of it, so adding
    // the amount and 899 must leave both at kMaxCounter.
    for (const Case& c : {Case{false, 100, 5, false}, Case{true, 100, 5, false},
                          Case{true, kMaxCounter, kMaxCounter - 1, true}}) {
        bool bonus = c.bonus;
        SaveData& d = GameSave::Data();
        d.fakeRPNum = c.cash;
        d.rpNum = c.rp;
        g_cashRefresh = g_realRefresh = 0;
        UIGetRp* w = Open<UIGetRp>();
        w->Init(bonus);
        EXPECT_EQ(w->cashGrid->ActiveSelf(), bonus);
        EXPECT_EQ(TextOf(w->cashText), "x899");
        EXPECT_EQ(TextOf(w->rpText), std::to_string(w->Amount()));
        w->ClickGetBtn();
        // The second press comes while the window is closing and must neither credit again nor
        // send another refresh.
        w->ClickGetBtn();
        EXPECT_EQ(Stored().fakeRPNum, c.atTop ? kMaxCounter : c.cash + w->Amount());
        EXPECT_EQ(Stored().rpNum, c.atTop ? kMaxCounter : bonus ? c.rp + 899 : c.rp);
        EXPECT_EQ(g_cashRefresh, 1);
        EXPECT_EQ(g_realRefresh, bonus ? 1 : 0);
        engine.RunSeconds(0.7);
    }
    UIGetRp* w = Open<UIGetRp>();
    w->Init(true);
    w->Close();
    // Set in memory after closing: a late press that still credited the bonus would turn 904 into
    // 1803.
    GameSave::Data().rpNum = 904;
    w->ClickGetBtn();
    EXPECT_EQ(GameSave::Data().fakeRPNum, Stored().fakeRPNum);
    EXPECT_EQ(GameSave::Data().rpNum, 904) << "a closed packet credits nothing";
}

TEST_F(RewardWindowsTest, CollectedPacketRedrawsTheMainScreenCounters) {
    UIGetRp* w = Open<UIGetRp>();
    w->Init(true);
    int amount = w->Amount();
    w->ClickGetBtn();
    // The counters roll up to their new values, so the final texts are read only once the rolling
    // is over.
    engine.RunSeconds(3);
    EXPECT_EQ(Find("//cashNumRoll")->GetComponent<reef::TextLabel>()->Text(),
              std::to_string(amount));
    EXPECT_EQ(Find("//rpNumRoll")->GetComponent<reef::TextLabel>()->Text(), "899");
}

// The bar moves in steps: a level shows the fill of the last award reached, so 5 to 14 all give
// 0.12 and 33 or more fill it.
TEST_F(RewardWindowsTest, LevelUpAwardBarSteps) {
    // unLockLevel is 0-based: 5 is the best fish LV.6, the first award level.
    const std::pair<int, float> cases[] = {{0, 0},      {4, 0},     {5, 0.12f}, {14, 0.12f},
                                           {15, 0.4f},  {24, 0.4f}, {25, 0.7f}, {32, 0.7f},
                                           {33, 1},     {40, 1}};
    for (auto [level, fill] : cases) EXPECT_FLOAT_EQ(UILevelUpAward::FillFor(level), fill) << level;
    // 16 lies between the steps at 15 and 25, so the opened window must show 0.4.
    GameSave::Data().unLockLevel = 16;
    Click("//levelUpRpBtn");
    reef::Node* w = Find("//UILevelUpAward(Clone)");
    ASSERT_NE(w, nullptr) << "the main screen's button opens it";
    EXPECT_FLOAT_EQ(w->GetComponent<UILevelUpAward>()->sliderImage->FillAmount(), 0.4f);
}

// The window's marks, its bar and the main screen's next award tell one story at every level.
TEST_F(RewardWindowsTest, LevelUpAwardMarksAgreeWithTheBarAndTheMainScreen) {
    const auto& levels = GameManager::kAwardLevels;
    // Award levels count from 1 and unLockLevel from 0, so LV.n is reached at n - 1. For LV.6,
    // level 4 must stop short of the mark and level 5 must stand on it.
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_LE(levels[i], kMaxFishLevel + 1) << "mark LV." << levels[i] << " can be reached";
        EXPECT_LT(UILevelUpAward::FillFor(levels[i] - 2), UILevelUpAward::MarkFill(i))
            << "one level short of LV." << levels[i] << " the bar stops before its mark";
        EXPECT_FLOAT_EQ(UILevelUpAward::FillFor(levels[i] - 1), UILevelUpAward::MarkFill(i))
            << "with LV." << levels[i] << " reached the bar stands on its mark";
    }
    EXPECT_FLOAT_EQ(UILevelUpAward::FillFor(kMaxFishLevel), 1) << "the top fish fills the bar";
    for (int level = 0; level <= kMaxFishLevel; ++level) {
        GameSave::Data().unLockLevel = level;
        // The record is changed directly, so the main screen has to be told to redraw before its
        // text is read.
        UIManager::Instance()->GetWindow<UIGameMain>()->RefreshLevelUpNum();
        const std::string promise = Find("//levelUpAwardNumTex")->GetComponent<reef::TextLabel>()->Text();
        // The award promised is the first whose mark the bar has not reached (the last stays).
        size_t next = 0;
        while (next + 1 < levels.size() && UILevelUpAward::FillFor(level) >= UILevelUpAward::MarkFill(next)) ++next;
        // A mark the bar stands on counts as reached: at unLockLevel 5 the first award is passed
        // and the next one is promised. Past the last mark the index stops at the final award.
        EXPECT_EQ(promise, std::to_string(GameManager::kAwardNums[next]) + "元") << "unLockLevel " << level;
    }
    // Reopened at the place the main screen shows 26元 (best fish LV.6), the bar is not empty.
    GameSave::Data().unLockLevel = 5;
    UIManager::Instance()->GetWindow<UIGameMain>()->RefreshLevelUpNum();
    EXPECT_EQ(Find("//levelUpAwardNumTex")->GetComponent<reef::TextLabel>()->Text(), "26元");
    Click("//levelUpRpBtn");
    reef::Node* w = Find("//UILevelUpAward(Clone)");
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->GetComponent<UILevelUpAward>()->sliderImage->FillAmount(), 0);
}

}  // namespace
