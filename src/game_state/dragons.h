// The dragon collection: which of the five dragons the next one is, and counting it.
//
// A dragon comes from merging two fish of the top level. The first three are always three
// different kinds; after that only those three recur, so the set of five is never complete.
#pragma once

#include <vector>

#include "game_state/save_data.h"

// The kind (0 … 4) of the next dragon for these counts: any kind while none is owned, a
// kind not yet owned while one or two are, one of the owned kinds from three on.
int DrawDragonKind(const std::vector<int>& dragonNumList);

// Draws the next dragon, counts it in the record (the caller saves) and returns its kind.
int GrantDragon(SaveData& d);
