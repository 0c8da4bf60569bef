// The pool on the real game scene: sending and taking back, the swimmers and their leaps,
// the lap display and the coins it credits, the start-up placement.
#include <string>

#include "behaviours/bhv_sine.h"
#include "game_state/fish_item.h"
#include "main_screen/fish_poor_manager.h"
#include "main_screen_fixture.h"
#include "platform/fx/skeleton/armature_display.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/fx/skeleton/skeleton_data.h"
#include "platform/services/json_record.h"
#include "platform/tween/path_follower.h"

namespace {

// A GlobalEvent listener here is a plain function with no fixture to reach, so OnLap writes
// through this pointer. It is null outside a running test, and OnLap then drops the event.
std::vector<int>* g_laps = nullptr;
void OnLap(int level) {
    if (g_laps) g_laps->push_back(level);
}

// Each AddCoinToEnd event adds the fish's level to `laps`, so a test can count laps and tell the
// swimmers apart by level.
class PoolTest : public MainScreenTest {
  protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // A skipped or failed base set-up leaves no scene to test. gtest still calls TearDown
        // after this return, so the removal there can run without a listener having been added.
        if (IsSkipped() || HasFatalFailure()) return;
        g_laps = &laps;
        GlobalEvent::Addlistener("AddCoinToEnd", &OnLap);
    }
    void TearDown() override {
        GlobalEvent::Removelistener("AddCoinToEnd", &OnLap);
        // `laps` dies with the fixture, so the pointer must not outlive the test.
        g_laps = nullptr;
        MainScreenTest::TearDown();
    }
    // Starts on a save whose pool holds `pool` (level per cell, -1 for none).
    void StartWithPool(std::vector<int> cells, std::vector<int> pool, double coins = 3000) {
        int count = 0;
        // The comparison adds 1 or 0, so {0, -1, 4, -1, -1, 7, -1, -1} counts 3. The count has to
        // be taken before the list is moved into the save below.
        for (int level : pool) count += level >= 0;
        GameSave::Data().fishInPoorList = std::move(pool);
        GameSave::Data().cellNowNum = count;
        StartWith(std::move(cells), 0, coins);
    }
    UIGameMain* Screen() { return Find("//UIGameMain(Clone)")->GetComponent<UIGameMain>(); }
    fishItem* Cell(int i) { return Screen()->Cell(i); }
    FishPoorManager* Pool() { return FishPoorManager::instance.Get(); }
    // A destroyed node can stay among the children until it is really removed, so nodes pending
    // destruction are left out. Children without a fishItem are not swimmers.
    int Swimmers() {
        int n = 0;
        for (const auto& c : Pool()->GetNode()->Children())
            if (!c->IsPendingDestroy() && c->GetComponent<fishItem>()) ++n;
        return n;
    }
    double Reward(int level) { return ConfigManager::GetFishDataForIndex(level).reward; }
    // Despite its name, `hour` is used as the seconds of one lap: level 0 takes 9.6.
    float Lap(int level) { return ConfigManager::GetFishDataForIndex(level).hour; }
    // Runs frames until `done` holds or `seconds` pass; the seconds it took.
    template <class F>
    double RunUntil(F done, double seconds) {
        double t = 0;
        // The condition is tested before each frame, so one that already holds returns 0. A
        // timeout returns normally too, and the caller has to check the condition again.
        while (!done() && t < seconds) {
            engine.Step(1 / 60.0);
            t += 1 / 60.0;
        }
        return t;
    }

    std::vector<int> laps;
};

TEST_F(PoolTest, SendingAFishGreysItsCellAndStartsASwimmer) {
    StartWith({1, -1, -1, -1, -1, -1, -1, -1});
    Click("//cell0/btnSwitch/out");
    // The cell keeps only the mark -2, while the level itself moves to the same slot of
    // fishInPoorList. Both lists and the counter have to change together.
    EXPECT_EQ(Save().levelNowList[0], -2);
    EXPECT_EQ(Save().fishInPoorList[0], 1);
    EXPECT_EQ(Save().cellNowNum, 1);
    EXPECT_TRUE(Find("//cell0/mask")->ActiveSelf());
    EXPECT_TRUE(Find("//cell0/btnSwitch/back")->ActiveInHierarchy());
    EXPECT_FALSE(Find("//cell0/btnSwitch/out")->ActiveInHierarchy());
    // Saved levels start at 0 and shown ones at 1, so the saved 1 reads LV.2 here and names the
    // skeleton Lv_2 below.
    EXPECT_EQ(Text("//cell0/level"), "LV.2");
    EXPECT_EQ(Text("//addCoinsNumOneSecondTex"), "+" + BrinUtils::StringTool::FormatKMBT(Reward(1), "F0") + "/S");
    EXPECT_TRUE(Find("//cell0/icon")->GetComponent<BrinUtils::BhvSine>()->Enabled()) << "the away fish bobs";

    reef::Node* swimmer = Pool()->FindFish(0);
    ASSERT_NE(swimmer, nullptr);
    EXPECT_EQ(swimmer->GetComponent<fishItem>()->level, 1);
    auto* figure = swimmer->GetComponentInChildren<reef::ArmatureDisplay>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->Data()->name, "Lv_2");
    EXPECT_FLOAT_EQ(figure->Data()->scale, 0.01f);
    EXPECT_EQ(figure->CurrentAnimation(), "run");
    EXPECT_FLOAT_EQ(swimmer->GetComponent<reef::PathFollower>()->duration, Lap(1));

    // It swims: moving, and facing the way it goes.
    reef::Vec3 a = swimmer->Position();
    // Two positions half a second apart give the direction of travel. The figure is flipped
    // exactly when x has fallen.
    engine.RunSeconds(0.5);
    reef::Vec3 b = swimmer->Position();
    EXPECT_GT((b - a).xy().Length(), 10);
    EXPECT_EQ(figure->FlipX(), b.x < a.x);
}

TEST_F(PoolTest, TakingBackRestoresTheCellAndRemovesTheSwimmer) {
    StartWith({1, 3, -1, -1, -1, -1, -1, -1});
    Click("//cell0/btnSwitch/out");
    Click("//cell1/btnSwitch/out");
    EXPECT_EQ(Swimmers(), 2);
    // Moving the icon off its rest height of 27.6 makes the later check prove that taking back
    // resets it.
    Find("//cell0/icon")->SetLocalPosition({0, 31, 0});  // mid-bob
    Click("//cell0/btnSwitch/back");
    EXPECT_EQ(Save().levelNowList[0], 1);
    EXPECT_EQ(Save().fishInPoorList[0], -1);
    EXPECT_EQ(Save().cellNowNum, 1);
    EXPECT_EQ(Swimmers(), 1);
    EXPECT_EQ(Pool()->FindFish(0), nullptr);
    EXPECT_NE(Pool()->FindFish(1), nullptr) << "the other fish swims on";
    EXPECT_FALSE(Find("//cell0/mask")->ActiveSelf());
    EXPECT_FALSE(Find("//cell0/icon")->GetComponent<BrinUtils::BhvSine>()->Enabled());
    EXPECT_FLOAT_EQ(Find("//cell0/icon")->LocalPosition().y, 27.6f) << "the icon rests again";

    // A swimmer already gone: the save is still updated.
    reef::Node::DestroyImmediate(Pool()->FindFish(1));
    Click("//cell1/btnSwitch/back");
    EXPECT_EQ(Save().levelNowList[1], 3);
    EXPECT_EQ(Save().cellNowNum, 0);
}

TEST_F(PoolTest, NothingToSendAndAFullPool) {
    StartWith({-1, 2, -1, -1, -1, -1, -1, -1});
    Screen()->DragFishToPool(Cell(0));  // an empty cell
    EXPECT_EQ(Save().cellNowNum, 0);
    EXPECT_EQ(Swimmers(), 0);

    // Only the counter is raised, with no swimmer in the water, so the refusal depends on
    // cellNowNum. The fish must then stay in its cell.
    GameSave::Data().cellNowNum = 9;
    Click("//cell1/btnSwitch/out");
    EXPECT_EQ(tips, std::vector<std::string>{"鱼池已经满了"});
    EXPECT_EQ(Save().levelNowList[1], 2);
    EXPECT_EQ(Swimmers(), 0);
}

// Counting the 0.05 s already run, the checks fall at 0.45 s (none), 0.55 s (one), 1.05 s (two)
// and 1.55 s (three). The cover stays until the last saved fish is placed.
TEST_F(PoolTest, ARestartPlacesTheSavedSwimmersHalfASecondApartUnderTheCover) {
    StartWithPool({-2, -1, -2, -1, -1, -2, -1, -1}, {0, -1, 4, -1, -1, 7, -1, -1});
    // StartGame ran 3 frames (0.05 s).
    EXPECT_TRUE(Screen()->poolMaskBg->ActiveSelf());
    engine.RunSeconds(0.4);
    EXPECT_EQ(Swimmers(), 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(Swimmers(), 1);
    EXPECT_NE(Pool()->FindFish(0), nullptr);
    engine.RunSeconds(0.5);
    EXPECT_EQ(Swimmers(), 2);
    EXPECT_NE(Pool()->FindFish(2), nullptr);
    EXPECT_TRUE(Screen()->poolMaskBg->ActiveSelf());
    engine.RunSeconds(0.5);
    EXPECT_EQ(Swimmers(), 3);
    // FindFish takes the cell's index, not a running number: the third swimmer belongs to cell 5,
    // whose slot holds level 7.
    EXPECT_EQ(Pool()->FindFish(5)->GetComponent<fishItem>()->level, 7);
    EXPECT_FALSE(Screen()->poolMaskBg->ActiveSelf());
    EXPECT_TRUE(Find("//cell2/icon")->GetComponent<BrinUtils::BhvSine>()->Enabled());
}

TEST_F(PoolTest, AnEmptyPoolShowsNoCover) {
    StartGame();
    EXPECT_FALSE(Screen()->poolMaskBg->ActiveSelf());
}

TEST_F(PoolTest, ALeapHidesTheSwimmerAndFliesItsJumpIcon) {
    StartWithPool({-2, -1, -1, -1, -1, -1, -1, -1}, {0, -1, -1, -1, -1, -1, -1, -1});
    // The saved fish is placed after half a second, so it exists by now.
    engine.RunSeconds(0.6);
    reef::Node* swimmer = Pool()->FindFish(0);
    ASSERT_NE(swimmer, nullptr);
    reef::Node* icon = Find("//jumpIcon")->Child(0);
    EXPECT_FALSE(icon->ActiveSelf());
    // The leap zone lies on the path, so one lap's time is enough to reach it. The assertion after
    // this catches a timeout.
    RunUntil([&] { return !swimmer->ActiveSelf(); }, Lap(0));
    ASSERT_FALSE(swimmer->ActiveSelf()) << "the leap zone hides the swimmer";
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(icon->GetComponent<fishColliderItem>()->item.Get(), swimmer->GetComponent<fishItem>());
    EXPECT_TRUE(Find("//endJumpPos")->Child(0)->GetComponent<reef::ParticleSystem>()->IsPlaying());
    reef::Vec3 takeOff = icon->Position();
    engine.RunSeconds(0.5);
    EXPECT_GT(icon->Position().y, takeOff.y + 100) << "in the air";
    double left = RunUntil([&] { return swimmer->ActiveSelf(); }, 3);
    // For level 0 this is 1.8 - 0.4 × 0.2 = 1.72 s; a shorter lap gives a shorter leap. The half
    // second already flown is added to the measured rest, and the tolerance is three frames.
    const double d = 1.8 + (10 - Lap(0)) * -0.2;
    EXPECT_NEAR(0.5 + left, d, 0.05) << "the leap lasts its level's time";
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_NEAR(icon->Position().x, Find("//endJumpPos")->Position().x, 1);
}

TEST_F(PoolTest, TakingBackDuringALeapHidesTheIcon) {
    StartWithPool({-2, -1, -1, -1, -1, -1, -1, -1}, {0, -1, -1, -1, -1, -1, -1, -1});
    engine.RunSeconds(0.6);
    reef::Node* swimmer = Pool()->FindFish(0);
    ASSERT_NE(swimmer, nullptr);
    RunUntil([&] { return !swimmer->ActiveSelf(); }, Lap(0));
    // The leap of level 0 lasts about 1.72 s, so the fish is taken back while its icon is still in
    // the air.
    engine.RunSeconds(0.3);
    Click("//cell0/btnSwitch/back");
    reef::Node* icon = Find("//jumpIcon")->Child(0);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(Swimmers(), 0);
    engine.RunSeconds(2);  // the jump's end finds its swimmer gone
    EXPECT_EQ(Save().levelNowList[0], 0);
}

TEST_F(PoolTest, EachLapCreditsWhatTheIncomeLinePromises) {
    StartWithPool({-2, -1, -1, -1, -1, -1, -1, -1}, {0, -1, -1, -1, -1, -1, -1, -1}, 0);
    ASSERT_EQ(Reward(0), 5);
    const double perLap = 48;  // 5 coins a second over a 9.6-second lap, exactly
    // The first lap can begin only after the start-up delay, so the limit is two laps rather than
    // one.
    RunUntil([&] { return !laps.empty(); }, 2 * Lap(0));
    ASSERT_EQ(laps, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(Save().coins, perLap);
    auto stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->coins, perLap) << "saved at once";
    EXPECT_EQ(Text("//moneyNumTex"), BrinUtils::StringTool::FormatKMBT(perLap, "F0"));

    // The floating amount shows and goes back to its pool.
    reef::Node* shown = nullptr;
    // The labels are reused and idle ones are inactive, so the active child is the amount just
    // shown.
    for (const auto& c : Find("//endPos")->Children())
        if (c->ActiveSelf()) shown = c.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<reef::TextLabel>()->Text(), "+" + BrinUtils::StringTool::FormatKMBT(perLap, "F0"));
    engine.RunSeconds(1.5);
    EXPECT_FALSE(shown->ActiveSelf());

    // Over three minutes the balance grows by the reward per second, give or take a lap.
    const double start = Save().coins;
    engine.RunSeconds(180);
    // At 9.6 s a lap, 180 s hold 18 or 19 lap ends, which pay 864 or 912. The promised 900 is
    // therefore met only to within one lap's 48 coins.
    EXPECT_NEAR(Save().coins - start, Reward(0) * 180, perLap);
    // The balance began at 0, so it must equal 48 for each recorded event: no lap is paid twice or
    // missed.
    EXPECT_DOUBLE_EQ(Save().coins, perLap * static_cast<double>(laps.size()));
}

TEST_F(PoolTest, SpeedUpDoublesTheLapAmountAndTheIncomeLine) {
    StartWithPool({-2, -1, -1, -1, -1, -1, -1, -1}, {3, -1, -1, -1, -1, -1, -1, -1}, 0);
    engine.RunSeconds(0.6);  // past the start-up cover
    Click("//speedUp");
    EXPECT_EQ(Text("//addCoinsNumOneSecondTex"), "+" + BrinUtils::StringTool::FormatKMBT(2 * Reward(3), "F0") + "/S");
    // The boost is on before the first lap ends, so that lap is paid double: 2 × 35 × 9.2 = 644.
    RunUntil([&] { return !laps.empty(); }, 2 * Lap(3));
    EXPECT_DOUBLE_EQ(Save().coins, 2 * 35 * 9.2) << "twice 35 coins a second over a 9.2-second lap";
}

TEST_F(PoolTest, EightSwimmersEachKeepTheirOwnCell) {
    std::vector<int> pool = {0, 1, 2, 3, 4, 5, 6, 7};
    StartWithPool(std::vector<int>(8, -2), pool);
    // The eighth fish is due at 4.0 s, half a second after the seventh.
    engine.RunSeconds(4.1);
    EXPECT_EQ(Swimmers(), 8);
    engine.RunSeconds(30);
    std::vector<int> seen(8, 0);
    // Each cell holds a different level, so the level names the swimmer. `at` throws on a level
    // outside 0 to 7 instead of writing past the counters.
    for (int level : laps) seen.at(level) += 1;
    for (int i = 0; i < 8; ++i) EXPECT_GE(seen[i], 2) << "level " << i << " kept lapping";
    Click("//cell3/btnSwitch/back");
    EXPECT_EQ(Pool()->FindFish(3), nullptr);
    EXPECT_EQ(Swimmers(), 7);
}

}  // namespace
