/*
 * Repairs a loaded record in place and reports each change as a line of text. The order matters:
 * lists get their fixed lengths before they are indexed, cell codes are settled before the highest
 * held level and the pool count are derived from them, and the merge goal is fixed before the
 * progress is checked against it. An empty result means nothing was changed; the loader keeps a
 * copy of the stored text otherwise.
 */
#include "game_state/save_data.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/services/datetime_text.h"

namespace {

// Entries that fit stay as they are: a list of 6 cells gains two fillers, one of 10 loses its last
// two.
void FitLength(std::vector<int>& list, size_t n, int fill, const char* name, std::vector<std::string>& out) {
    if (list.size() == n) return;
    out.push_back(fmt::format("{} had {} entries, set to {}", name, list.size(), n));
    list.resize(n, fill);
}

void CheckDate(std::string& text, const char* name, const std::string& fallback,
               std::vector<std::string>& out) {
    // Empty text passes unreported, because it stands for "never".
    if (text.empty() || reef::ParseDateTime(text)) return;
    out.push_back(fmt::format("{} \"{}\" is not a date-time, set to \"{}\"", name, text, fallback));
    text = fallback;
}

void ClampCounter(int& value, int lo, int hi, const char* name, std::vector<std::string>& out) {
    if (value >= lo && value <= hi) return;
    int fixed = value < lo ? lo : hi;
    out.push_back(fmt::format("{} {} outside {}…{}, set to {}", name, value, lo, hi, fixed));
    value = fixed;
}

}  // namespace

int AddToCounter(int counter, int amount) {
    // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483647 + 1
    // stays at the top, and 5 + -8 gives 0.
    long long sum = static_cast<long long>(counter) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxCounter));
}

std::vector<std::string> RepairSaveData(SaveData& d) {
    std::vector<std::string> out;
    const SaveData defaults;
    FitLength(d.levelNowList, kCellCount, kCellEmpty, "levelNowList", out);
    FitLength(d.fishInPoorList, kCellCount, -1, "fishInPoorList", out);
    FitLength(d.dragonNumList, kDragonCount, 0, "dragonNumList", out);

    if (d.unLockLevel < 0 || d.unLockLevel > kMaxFishLevel) {
        int fixed = d.unLockLevel < 0 ? 0 : kMaxFishLevel;
        out.push_back(fmt::format("unLockLevel {} out of range, set to {}", d.unLockLevel, fixed));
        d.unLockLevel = fixed;
    }
    for (int i = 0; i < kCellCount; ++i) {
        int& code = d.levelNowList[i];
        int& pool = d.fishInPoorList[i];
        bool poolValid = pool >= 0 && pool <= kMaxFishLevel;
        // A swimming fish has its level only in the pool list, so without a valid one there the
        // cell can only be emptied.
        if (code == kCellInPool && !poolValid) {
            out.push_back(fmt::format("cell {} is in the pool with level {}, cleared", i, pool));
            code = kCellEmpty;
        } else if (code != kCellInPool && code != kCellEmpty && code != kCellOccupied &&
                   (code < 0 || code > kMaxFishLevel)) {
            out.push_back(fmt::format("cell {} holds code {}, cleared", i, code));
            code = kCellEmpty;
        }
        // Tests the code as just repaired: code -2 with pool level 40 first becomes -1, then loses
        // the 40 here, giving two report lines.
        if (code != kCellInPool && pool != -1) {
            out.push_back(fmt::format("cell {} has pool level {} but is not in the pool, cleared", i, pool));
            pool = -1;
        }
    }
    // The best level reached is never behind a fish the player holds (a merge once saved
    // without its unlock step left it behind for good).
    int held = -1;
    for (int i = 0; i < kCellCount; ++i) {
        int code = d.levelNowList[i];
        // The special codes are negative, so empty and occupied cells never raise the maximum.
        // Codes 4 and -2 with pool level 7 for the second give 7.
        held = std::max(held, code == kCellInPool ? d.fishInPoorList[i] : code);
    }
    if (held > d.unLockLevel) {
        out.push_back(fmt::format("unLockLevel {} is behind a fish of level {}, raised", d.unLockLevel, held));
        d.unLockLevel = held;
    }
    int inPool = 0;
    for (int code : d.levelNowList) inPool += code == kCellInPool;
    if (d.cellNowNum != inPool) {
        out.push_back(fmt::format("cellNowNum {} does not match {} fish in the pool", d.cellNowNum, inPool));
        d.cellNowNum = inPool;
    }
    if (d.mixTargetCount < 1) {
        out.push_back(fmt::format("mixTargetCount {} is not positive, set to {}", d.mixTargetCount,
                                  defaults.mixTargetCount));
        d.mixTargetCount = defaults.mixTargetCount;
    }
    // Progress stays below the goal, so a goal of 8 allows 0 to 7; this relies on the goal being
    // at least 1 by now.
    if (d.mixCount < 0 || d.mixCount >= d.mixTargetCount) {
        out.push_back(fmt::format("mixCount {} outside 0…{}, set to 0", d.mixCount, d.mixTargetCount - 1));
        d.mixCount = 0;
    }
    // Counters the game only ever raises from 0 (or counts down to 0): a negative one
    // would show as a debt, and one near the top of the range would wrap on the next raise.
    ClampCounter(d.fakeRPNum, 0, kMaxCounter, "fakeRPNum", out);
    ClampCounter(d.rpNum, 0, kMaxCounter, "rpNum", out);
    ClampCounter(d.autoMixCount, 0, defaults.autoMixCount, "autoMixCount", out);
    ClampCounter(d.lessCoinsCount, 0, kLessCoinsPerDay, "lessCoinsCount", out);
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(d.coins) || d.coins < 0) {
        out.push_back(fmt::format("coins {} is not a balance, set to 0", d.coins));
        d.coins = 0;
    }
    // Valid entries run from 0 to 38: levels up to 33, then 34 to 38 for the five dragons. The
    // remaining entries keep their order.
    const auto notAnEntry = [](int e) { return e < 0 || e >= kQueuedDragon + kDragonCount; };
    if (std::erase_if(d.unlockQueue, notAnEntry) > 0)
        out.push_back("unlockQueue held entries that are no level or dragon, dropped");
    CheckDate(d.signTime, "signTime", "", out);
    // Unlike the other dates, this one falls back to the default record's date rather than to
    // empty.
    CheckDate(d.autoMixEndTime, "autoMixEndTime", defaults.autoMixEndTime, out);
    CheckDate(d.dragonActivityTimer, "dragonActivityTimer", "", out);
    CheckDate(d.lessCoinsTime, "lessCoinsTime", "", out);
    return out;
}
