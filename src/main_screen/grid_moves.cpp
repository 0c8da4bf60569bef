/*
 * Changes the stored cell codes in place for a drop and reports the outcome in a result record.
 * ApplyGridDrop tests the two indexes, then the two codes, and returns kind None with the record
 * untouched if a test fails. GridWorth sums the same codes plus the pool list.
 */
#include "main_screen/grid_moves.h"

#include <cmath>

#include "game_state/dragons.h"

namespace {

bool IsFish(int code) { return code >= 0 && code <= kMaxFishLevel; }

// Tests the vector's real size besides kCellCount, so a record with a short list is refused, not
// read past its end.
bool InGrid(const SaveData& d, int i) {
    return i >= 0 && i < kCellCount && static_cast<size_t>(i) < d.levelNowList.size();
}

}  // namespace

GridDropResult ApplyGridDrop(SaveData& d, int from, int to) {
    GridDropResult r;
    if (from == to || !InGrid(d, from) || !InGrid(d, to)) return r;
    int& source = d.levelNowList[from];
    int& target = d.levelNowList[to];
    if (!IsFish(source) || (target != kCellEmpty && !IsFish(target))) return r;
    // Copied first: source is a reference into the list, and the branches below overwrite it.
    r.level = source;
    if (target == kCellEmpty) {
        r.kind = GridDrop::Move;
        target = source;
        source = kCellEmpty;
    } else if (target == source) {
        r.kind = GridDrop::Merge;
        r.newLevel = source + 1;
        source = kCellEmpty;
        if (r.newLevel > kMaxFishLevel) {
            // Two fish of the top level make a dragon: both are used up, and the dragon is
            // counted with them, so one save holds both sides of the trade.
            target = kCellEmpty;
            r.unlockWindow = kDragonUnlockLevel;
            r.dragon = GrantDragon(d);
            d.unlockQueue.push_back(kQueuedDragon + r.dragon);
        } else {
            target = r.newLevel;
            if (r.newLevel > d.unLockLevel) {
                d.unLockLevel = r.newLevel;
                r.unlockWindow = r.newLevel;
                d.unlockQueue.push_back(r.newLevel);
            }
        }
    } else {
        r.kind = GridDrop::Swap;
        std::swap(source, target);
    }
    return r;
}

double GridWorth(const SaveData& d) {
    double worth = 0;
    for (size_t i = 0; i < d.levelNowList.size(); ++i) {
        int code = d.levelNowList[i];
        if (code == kCellInPool && i < d.fishInPoorList.size()) code = d.fishInPoorList[i];
        // Two fish of code 3 count 8 + 8 = 16, as much as the one fish of code 4 they merge into.
        if (IsFish(code)) worth += std::ldexp(1.0, code);
    }
    return worth;
}
