/*
 * Runs a table of grid drops against a save record and checks the kind of move, the cells, the
 * best level and the unlock window. Besides the expected values, each row is held to a balance:
 * the grid's worth before and after must match, except when two top fish turn into a dragon. The
 * worth of a fish is two to the power of its level, which is why a merge keeps the sum: two fish
 * of level 3 give 8 + 8, and one of level 4 gives 16.
 */
#include "main_screen/grid_moves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DropCase {
    const char* name;
    std::vector<int> cells;
    int unlock;
    int from, to;
    GridDrop kind;
    std::vector<int> after;
    int unlockAfter;
    int window;  // the unlock window's level, -1 for none
};

TEST(GridMoves, DropsOnTheRecord) {
    // In the cells, -1 is empty, -2 a fish out in the pool and -3 the chest. A merge opens the
    // window when its result beats the best level: 6 and 6 with best 6 give 7 and window 7, while
    // 3 and 3 give 4 and no window. A dragon leaves both cells empty and the best level as it was.
    const std::vector<DropCase> cases = {
        {"move", {3, -1, -1, -1, -1, -1, -1, -1}, 5, 0, 1, GridDrop::Move, {-1, 3, -1, -1, -1, -1, -1, -1}, 5, -1},
        {"swap", {3, 5, -1, -1, -1, -1, -1, -1}, 5, 0, 1, GridDrop::Swap, {5, 3, -1, -1, -1, -1, -1, -1}, 5, -1},
        {"merge below the best", {3, 3, -1, -1, -1, -1, -1, -1}, 6, 0, 1, GridDrop::Merge, {-1, 4, -1, -1, -1, -1, -1, -1}, 6, -1},
        {"merge to a new level", {6, 6, -1, -1, -1, -1, -1, -1}, 6, 1, 0, GridDrop::Merge, {7, -1, -1, -1, -1, -1, -1, -1}, 7, 7},
        {"two top fish make a dragon", {33, 33, -1, -1, -1, -1, -1, -1}, 33, 0, 1, GridDrop::Merge, std::vector<int>(8, -1), 33, 35},
        {"two top fish with the best level behind still make a dragon", {33, 33, -1, -1, -1, -1, -1, -1}, 20, 0, 1, GridDrop::Merge, std::vector<int>(8, -1), 20, 35},
        {"onto a pool cell", {3, -2, -1, -1, -1, -1, -1, -1}, 5, 0, 1, GridDrop::None, {3, -2, -1, -1, -1, -1, -1, -1}, 5, -1},
        {"onto the chest", {3, -3, -1, -1, -1, -1, -1, -1}, 5, 0, 1, GridDrop::None, {3, -3, -1, -1, -1, -1, -1, -1}, 5, -1},
        {"from an empty cell", {-1, 3, -1, -1, -1, -1, -1, -1}, 5, 0, 1, GridDrop::None, {-1, 3, -1, -1, -1, -1, -1, -1}, 5, -1},
        {"onto itself", {3, 3, -1, -1, -1, -1, -1, -1}, 5, 0, 0, GridDrop::None, {3, 3, -1, -1, -1, -1, -1, -1}, 5, -1},
        {"outside the grid", {3, 3, -1, -1, -1, -1, -1, -1}, 5, 0, 8, GridDrop::None, {3, 3, -1, -1, -1, -1, -1, -1}, 5, -1},
    };
    for (const DropCase& c : cases) {
        SaveData d;
        d.levelNowList = c.cells;
        d.unLockLevel = c.unlock;
        // The pool fish of a cell is kept in a second list at the same index. The table puts pool
        // cells at index 1 alone; a row with one elsewhere needs this line widened.
        d.fishInPoorList[1] = c.cells[1] == kCellInPool ? 2 : -1;
        // Taken before the drop, because ApplyGridDrop changes the record in place.
        double worth = GridWorth(d);
        GridDropResult r = ApplyGridDrop(d, c.from, c.to);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(d.levelNowList, c.after) << c.name;
        EXPECT_EQ(d.unLockLevel, c.unlockAfter) << c.name;
        EXPECT_EQ(r.unlockWindow, c.window) << c.name;
        // Two fish of level 33 are worth 2^33 each, so a dragon takes 2^34 out of the grid.
        double lost = r.unlockWindow == kDragonUnlockLevel ? std::ldexp(1.0, kMaxFishLevel + 1) : 0;
        EXPECT_EQ(GridWorth(d), worth - lost) << c.name << ": only a dragon uses fish up";
        // The dragon is the other side of that trade, counted in the same record.
        int dragons = 0;
        for (int n : d.dragonNumList) dragons += n;
        EXPECT_EQ(dragons, lost > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(r.dragon >= 0, lost > 0) << c.name;
        if (r.dragon >= 0) {
            EXPECT_EQ(d.dragonNumList[r.dragon], 1) << c.name;
        }
    }
}

TEST(GridMoves, WorthCountsCellsAndPoolFish) {
    SaveData d;
    d.levelNowList = {0, 3, -2, -3, -1, -1, -1, -1};
    d.fishInPoorList = {-1, -1, 4, -1, -1, -1, -1, -1};
    // Level 0 counts 1 and level 3 counts 8. The pool cell adds nothing itself; its fish of level
    // 4 adds 16 from the pool list.
    EXPECT_EQ(GridWorth(d), 1 + 8 + 16);
}

}  // namespace
