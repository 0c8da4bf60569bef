// The grid under fast hands: drops made while a merge still shows, on the real game scene
// with real pointer gestures. No sequence may change the worth of the fish on the grid
// except a merge or a sale.
#include "game_fixture.h"

#include <cmath>
#include <random>

#include "game_state/fish_item.h"
#include "main_screen/grid_moves.h"
#include "main_screen/ui_game_main.h"
#include "game_state/window_roles.h"
#include "window_framework/ui_manager.h"
#include "platform/services/json_record.h"

namespace {

// The table test runs many cases inside one fixture, so SetUp does not separate them; StartWith
// has to do that. Flick is the quick counterpart of the fixture's Drag, and
// ExpectCellsMatchTheSave ties what the scene's cells hold to the save.
class GridFastDropTest : public GameFixture {
protected:
    void StartWith(std::vector<int> cells, int unlock, double coins = 3000) {
        // The old scene has to go before the new save is written, or its parting save would
        // replace the cells set up for this case.
        engine.CreateScene("between");  // the last case's controller saves as it goes
        engine.RunFrames(1);
        GameSave::Data().unlockQueue.clear();  // the last case's windows are not this one's
        StartGameWith(std::move(cells), unlock, coins);
        // The grid alone: a merge's windows would cover it under the fast hands.
        auto& templates = UIManager::Instance()->mTemplateList;
        // This runs after StartGameWith because the list belongs to the loaded scene's manager.
        // The test for t comes first so that an empty handle is kept rather than followed.
        std::erase_if(templates, [](const reef::Handle<reef::Node>& t) {
            return t && (t->GetComponent<UnlockWindow>() || t->GetComponent<RedPacketWindow>());
        });
    }
    static std::string Cell(int i) { return "//cell" + std::to_string(i); }
    // A flick: press, three moves, release, each one frame apart (well inside a merge's 0.25 s).
    void Flick(const std::string& from, const std::string& to) {
        reef::Vec2 a = CenterOf(from), b = CenterOf(to);
        reef::PointerInput::Press(a);
        engine.Step(1 / 60.0);
        // With the press and the release this makes five frames, about 0.083 s, so a following
        // flick can start and end before a merge animation is over. Step i = 3 is exactly the
        // target.
        for (int i = 1; i <= 3; ++i) {
            reef::PointerInput::Move(reef::Lerp(a, b, i / 3.0f));
            engine.Step(1 / 60.0);
        }
        reef::PointerInput::Release(b);
        engine.Step(1 / 60.0);
    }
    // Every cell's cached level says what the save says.
    void ExpectCellsMatchTheSave(const std::string& when) {
        const SaveData& d = GameSave::Data();
        for (int i = 0; i < kCellCount; ++i) {
            auto* f = Find(Cell(i))->GetComponent<fishItem>();
            int code = d.levelNowList[i];
            // A cell marked as in the pool keeps its level in fishInPoorList at the same index.
            // Otherwise a code from 0 up is the level itself, and any other negative code must
            // show as -1, an empty cell.
            int want = code == kCellInPool ? d.fishInPoorList[i] : (code >= 0 ? code : -1);
            EXPECT_EQ(f->level, want) << "cell " << i << " " << when;
        }
    }
};

// One flick: {0, 1} drags cell 0 onto cell 1, and {0, -1} drags cell 0 to the delete button.
struct Step {
    int from;
    int to;  // a cell, or -1 for the delete button
};

// The expected cells are checked straight after the last flick, again once the animations end, and
// in the stored record, so a late animation step that changes the grid is caught too.
struct FastCase {
    const char* name;
    std::vector<int> cells;
    int unlock;
    std::vector<Step> steps;
    std::vector<int> expected;
    int expectedUnlock;
};

// In the chain case 0 and 0 make 1, which takes the waiting 1 to make 2, then 3, then 4. With a
// fish of level n worth 2 to the power n, the grid holds 1 + 1 + 2 + 4 + 8 = 16 before and 16
// after.
TEST_F(GridFastDropTest, DropsWhileAMergeShows) {
    const std::vector<FastCase> cases = {
        {"a third fish dropped on the target swaps with the merged fish",
         {1, 1, 1, -1, -1, -1, -1, -1}, 1, {{0, 1}, {2, 1}}, {-1, 1, 2, -1, -1, -1, -1, -1}, 2},
        {"the emptied cell cannot be dragged to an empty cell",
         {1, 1, -1, -1, -1, -1, -1, -1}, 1, {{0, 1}, {0, 2}}, {-1, 2, -1, -1, -1, -1, -1, -1}, 2},
        {"the emptied cell cannot be sold",
         {1, 1, -1, -1, -1, -1, -1, -1}, 1, {{0, 1}, {0, -1}}, {-1, 2, -1, -1, -1, -1, -1, -1}, 2},
        {"the new fish dragged away lands at its new level",
         {1, 1, -1, -1, -1, -1, -1, -1}, 1, {{0, 1}, {1, 3}}, {-1, -1, -1, 2, -1, -1, -1, -1}, 2},
        {"the new fish merges at once with one of its new level",
         {1, 1, 2, -1, -1, -1, -1, -1}, 2, {{0, 1}, {2, 1}}, {-1, 3, -1, -1, -1, -1, -1, -1}, 3},
        {"the new fish dragged onto one of its new level merges again",
         {1, 1, 2, -1, -1, -1, -1, -1}, 2, {{0, 1}, {1, 2}}, {-1, -1, 3, -1, -1, -1, -1, -1}, 3},
        {"a chain of merges into one cell",
         {0, 0, 1, 2, 3, -1, -1, -1}, 3, {{0, 1}, {2, 1}, {3, 1}, {4, 1}}, {-1, 4, -1, -1, -1, -1, -1, -1}, 4},
        {"two merges side by side",
         {4, 4, 4, 4, -1, -1, -1, -1}, 4, {{0, 1}, {2, 3}, {1, 3}}, {-1, -1, -1, 6, -1, -1, -1, -1}, 6},
        {"the emptied cell takes a fish while the merge shows",
         {2, 2, 5, -1, -1, -1, -1, -1}, 5, {{0, 1}, {2, 0}}, {5, 3, -1, -1, -1, -1, -1, -1}, 5},
    };
    for (const FastCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(c.cells, c.unlock);
        double worth = GridWorth(GameSave::Data());
        // No frames run between the flicks, so each later one starts while the merge before it is
        // still showing.
        for (const Step& s : c.steps) Flick(Cell(s.from), s.to < 0 ? "//delete" : Cell(s.to));
        EXPECT_EQ(GameSave::Data().levelNowList, c.expected);
        EXPECT_EQ(GridWorth(GameSave::Data()), worth) << "only a merge happened";
        ExpectCellsMatchTheSave("right after the drops");
        // Twice the length of a merge, so whatever an animation does at its end has happened
        // before the second round of checks.
        engine.RunSeconds(0.5);
        EXPECT_EQ(GameSave::Data().levelNowList, c.expected) << "after the animations";
        EXPECT_EQ(GameSave::Data().unLockLevel, c.expectedUnlock);
        ExpectCellsMatchTheSave("after the animations");
        // This parses the text in the settings, not the save in memory, so a change that was never
        // written out fails here.
        auto stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->levelNowList, c.expected) << "the stored record";
        EXPECT_EQ(stored->unLockLevel, c.expectedUnlock);
        for (int i = 0; i < kCellCount; ++i)
            EXPECT_EQ(Find(Cell(i) + "/icon(Clone)"), nullptr) << "no animation copy is left in cell " << i;
    }
}

TEST_F(GridFastDropTest, AMergeIsSavedWholeAtTheDrop) {
    StartWith({1, 1, -1, -1, -1, -1, -1, -1}, 1);
    Flick(Cell(0), Cell(1));
    // Read right after the flick, while the animation is still running, so these values can't come
    // from a step done at its end.
    auto stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->levelNowList[0], -1);
    EXPECT_EQ(stored->levelNowList[1], 2);
    EXPECT_EQ(stored->unLockLevel, 2) << "the unlock step is part of the merge";
    EXPECT_EQ(stored->mixCount, 1);
    EXPECT_EQ(Find("//UIUnlock(Clone)"), nullptr) << "the unlock window waits for the animation";
    engine.Quit();  // leaving while the merge still shows
    // Read again because quitting may write once more. The unlock level must still be 2: a merge
    // finished a second time on the way out would show here.
    stored = reef::FromJson<SaveData>(reef::Settings::GetString(GameSave::kKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->levelNowList[1], 2);
    EXPECT_EQ(stored->unLockLevel, 2);
}

// Random fast drags, sales and purchases; after every step the worth of the fish changed
// only as that step allows, and every cell shows what the save holds.
TEST_F(GridFastDropTest, RandomFastHandsNeverLoseOrMakeFish) {
    StartWith({0, 0, 1, 1, 0, 2, 0, 1}, 2, 1e12);
    // The fixed seed makes a failing step repeatable. The standard leaves the distribution's
    // algorithm open, so another standard library may draw another sequence from the same seed.
    std::mt19937 rng(20261225);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    int merges = 0, sales = 0;
    for (int step = 0; step < 400; ++step) {
        // This has to be a copy, since the gesture changes the live save. Below, after is only a
        // reference to that live save.
        const SaveData before = GameSave::Data();
        const double worth = GridWorth(before);
        // Rolls 0 to 6 drag, 7 sells and 8 or 9 buys, so about seven steps in ten are drags.
        int roll = pick(10);
        std::string what;
        if (roll < 7) {
            // Both cells may be the same and either may be empty; such drags must leave the worth
            // as it was.
            int from = pick(kCellCount), to = pick(kCellCount);
            what = "drag " + std::to_string(from) + " to " + std::to_string(to);
            Flick(Cell(from), Cell(to));
        } else if (roll < 8) {
            int from = pick(kCellCount);
            what = "sell " + std::to_string(from);
            Flick(Cell(from), "//delete");
        } else {
            what = "buy";
            Click("//buy");
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        const SaveData& after = GameSave::Data();
        double change = GridWorth(after) - worth;
        double coins = after.coins - before.coins;
        if (what == "buy") {
            // The fish on sale is four levels below the best one reached, and never below 0: best
            // level 10 sells level 6, best level 4 sells level 0. The state before the click
            // decides.
            int level = before.unLockLevel >= 5 ? before.unLockLevel - 4 : 0;
            // A purchase is recognised by the coins alone. If they did not move, the grid must not
            // have gained a fish either.
            bool bought = coins != 0;
            EXPECT_EQ(change, bought ? std::ldexp(1.0, level) : 0.0);
            if (bought) {
                EXPECT_DOUBLE_EQ(coins, -ConfigManager::GetFishDataForIndex(level).price);
            }
        } else if (what.starts_with("sell") && change != 0) {
            // The cell number is the last character of the text, so "sell 5" gives 5; this holds
            // while cell numbers have one digit. A sale that changed nothing goes to the last
            // branch instead, where the coins must be unchanged.
            int level = before.levelNowList[what.back() - '0'];
            ASSERT_GE(level, 0) << "only a fish that is there can be sold";
            EXPECT_EQ(change, -std::ldexp(1.0, level));
            EXPECT_DOUBLE_EQ(coins, 0.5 * ConfigManager::GetFishDataForIndex(level).price);
            ++sales;
        } else {
            // Two fish of the top level leave the grid together when they make a dragon. Each is
            // worth 2 to the power kMaxFishLevel, so the loss is 2 to the power kMaxFishLevel + 1,
            // the one drop in worth a drag may cause.
            bool dragon = change == -std::ldexp(1.0, kMaxFishLevel + 1);
            EXPECT_TRUE(change == 0 || dragon) << "worth changed by " << change;
            EXPECT_EQ(coins, 0.0);
            // A change in either counter marks a merge, and the bool adds 0 or 1.
            merges += after.mixCount != before.mixCount || after.mixTargetCount != before.mixTargetCount;
        }
        // Starting at -1 lets an empty grid pass.
        int top = -1;
        for (int code : after.levelNowList) top = std::max(top, code);
        EXPECT_GE(after.unLockLevel, top) << "the best level reached is never behind the grid";
        ExpectCellsMatchTheSave("after " + what);
        // Later steps would build on a broken grid and bury the first cause, so the run stops at
        // the first failing step.
        if (::testing::Test::HasFailure()) break;
        // About one step in four is followed by 0 to 19 frames. 19 frames are some 0.32 s, so some
        // merges finish before the next gesture while most are interrupted.
        engine.RunFrames(pick(4) == 0 ? pick(20) : 0);
    }
    engine.RunSeconds(0.5);
    ExpectCellsMatchTheSave("at the end");
    for (int i = 0; i < kCellCount; ++i) {
        EXPECT_EQ(Find(Cell(i) + "/icon(Clone)"), nullptr) << i;
        EXPECT_NE(Find(Cell(i) + "/icon"), nullptr) << "every icon is back in its cell " << i;
    }
    EXPECT_GT(merges, 20) << "the sequence exercised merges";
    EXPECT_GT(sales, 3);
}

}  // namespace
