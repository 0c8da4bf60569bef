/*
 * Draws, counts and checks dragons over one count list in the save, indexed by kind. The draw
 * reads a short list as if padded with zeros, while granting lengthens it first so that the drawn
 * kind can be indexed.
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
    // Counts of 1, 0, 2, 0, 0 leave kinds 1, 3 and 4 to draw from.
    return MyRandom::List(missing.empty() ? owned : missing);
}

int GrantDragon(SaveData& d) {
    if (d.dragonNumList.size() < static_cast<size_t>(kDragonCount))
        d.dragonNumList.resize(kDragonCount, 0);
    int kind = DrawDragonKind(d.dragonNumList);
    d.dragonNumList[kind] += 1;
    return kind;
}

bool AllDragonsHeld(const SaveData& d) {
    if (d.dragonNumList.size() < static_cast<size_t>(kDragonCount)) return false;
    for (int kind = 0; kind < kDragonCount; ++kind)
        if (d.dragonNumList[kind] <= 0) return false;
    return true;
}

bool CollectionComplete(const SaveData& d) { return d.unLockLevel >= kMaxFishLevel && AllDragonsHeld(d); }
