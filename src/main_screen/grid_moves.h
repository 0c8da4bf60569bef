// The grid's moves on the save record: what a drop of one cell's fish on another does,
// worked out from the stored cell codes alone (never from a cell's cached level).
//
// A merge is applied whole at the drop, the unlock step included (with the unlock window it
// owes, queued in the record's unlockQueue), and saved at once; the animation that follows
// only shows it. So no drop made while it plays, and no quit, can see half a merge: the fish
// on the grid change worth only by a merge or a sale.
#pragma once

#include "game_state/save_data.h"

enum class GridDrop { None, Move, Merge, Swap };

struct GridDropResult {
    GridDrop kind = GridDrop::None;
    int level = -1;         // the dropped fish's level
    int newLevel = -1;      // a merge: the level made (kMaxFishLevel + 1: a dragon, both used up)
    int unlockWindow = -1;  // a merge that reached a new level: the unlock window's level, else -1
    int dragon = -1;        // a dragon merge: the kind drawn and counted in the record, else -1
};

// The level the unlock window opens with when a merge makes a dragon.
constexpr int kDragonUnlockLevel = 35;

// Applies the drop of cell `from`'s fish on cell `to` to the record: a move onto an empty
// cell, a merge of two equal levels, a swap otherwise. Nothing happens (kind None) when
// `from` holds no fish, `to` is neither empty nor a fish (pool, chest), or they are one cell.
GridDropResult ApplyGridDrop(SaveData& d, int from, int to);

// The worth of the fish held in cells and in the pool: 2^level each. A move, swap or merge
// keeps it; a sale lowers it by the fish sold; a dragon merge by the two top fish.
double GridWorth(const SaveData& d);
