// The dragon collection: which of the five dragons the next one is, and counting it.
//
// A dragon comes from merging two fish of the top level. While a kind is missing, the next
// dragon is one of the missing kinds, so five dragons complete the set; once all five are
// held, any of the five comes.
#pragma once

#include <vector>

#include "game_state/save_data.h"

// The kind (0 … 4) of the next dragon for these counts: a kind not yet owned while one is
// missing, any of the five once all are owned.
int DrawDragonKind(const std::vector<int>& dragonNumList);

// Draws the next dragon, counts it in the record (the caller saves) and returns its kind.
int GrantDragon(SaveData& d);

// All five dragon kinds held at least once: the dragon activity is complete.
bool AllDragonsHeld(const SaveData& d);
// Every fish level reached and all five dragons held: the album and the dragon activity
// have nothing left to ask for.
bool CollectionComplete(const SaveData& d);
