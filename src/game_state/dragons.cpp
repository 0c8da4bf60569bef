/*
 * Chooses a dragon kind from how many kinds are owned already and adds it to the save record's
 * counts.
 */
#include "game_state/dragons.h"

#include "core_utils/my_random.h"

using BrinUtils::MyRandom;

int DrawDragonKind(const std::vector<int>& dragonNumList) {
    std::vector<int> owned, missing;
    for (int kind = 0; kind < kDragonCount; ++kind) {
        bool has = kind < static_cast<int>(dragonNumList.size()) && dragonNumList[kind] > 0;
        (has ? owned : missing).push_back(kind);
    }
    if (owned.empty()) return MyRandom::Range(0, kDragonCount);
    // One or two owned kinds leave at least three missing, so the list drawn from is not empty.
    return MyRandom::List(owned.size() >= 3 ? owned : missing);
}

int GrantDragon(SaveData& d) {
    // A short list is padded so that any kind can index it.
    if (d.dragonNumList.size() < static_cast<size_t>(kDragonCount))
        d.dragonNumList.resize(kDragonCount, 0);
    int kind = DrawDragonKind(d.dragonNumList);
    d.dragonNumList[kind] += 1;
    return kind;
}
