// The one persistent record of game progress.
#pragma once

#include <string>
#include <vector>

#include "platform/core/record.h"

// Cell codes of levelNowList: a fish level (0 or more), or one of these.
constexpr int kCellEmpty = -1;
constexpr int kCellInPool = -2;    // the cell's fish swims in the pool (level in fishInPoorList)
constexpr int kCellOccupied = -3;  // the chest or the coin fish sits in the cell
constexpr int kCellCount = 8;
constexpr int kDragonCount = 5;
constexpr int kMaxFishLevel = 33;  // 0-based; shown as LV.34
// An unlockQueue entry: a new fish level 0 … 33, or kQueuedDragon + k for dragon kind k.
constexpr int kQueuedDragon = kMaxFishLevel + 1;
constexpr int kLessCoinsPerDay = 3;  // not-enough-coins gifts a day
// The top of the cash and red-packet counters: the 32-bit range, which a raise never passes.
constexpr int kMaxCounter = 2147483647;

struct SaveData {
    int unLockLevel = 0;   // highest fish level reached, 0-based
    int cellMaxNum = 8;    // stored, never read
    int cellNowNum = 0;    // fish swimming in the pool
    double coins = 3000;
    std::vector<int> levelNowList = std::vector<int>(kCellCount, kCellEmpty);
    std::vector<int> fishInPoorList = std::vector<int>(kCellCount, -1);
    std::string signTime;  // last leave or offline collection; empty: never
    std::string autoMixEndTime = "2021 / 9 / 5 20:38:16";
    int mixCount = 0;        // merges towards the current red-packet goal
    int fakeRPNum = 0;       // cash counter, shown raw and / 10000 as yuan
    int rpNum = 0;           // red-packet counter
    int mixTargetCount = 8;  // merges the current goal needs
    std::vector<int> dragonNumList = std::vector<int>(kDragonCount, 0);
    std::string dragonActivityTimer;
    int autoMixCount = 20;  // auto-merge uses left
    // Unlock windows owed, oldest first: a merge adds one per new level or dragon, and one
    // leaves when its window closes, in the save that pays its gift. A quit in between
    // shows it again at the next start; a save from before the queue has none.
    std::vector<int> unlockQueue;
    // Not-enough-coins gifts left today, and when the latest was taken (empty: never); a save
    // from before the limit has neither and starts with the full allowance.
    int lessCoinsCount = kLessCoinsPerDay;
    std::string lessCoinsTime;

    REEF_FIELDS(SaveData, unLockLevel, cellMaxNum, cellNowNum, coins, levelNowList, fishInPoorList,
                signTime, autoMixEndTime, mixCount, fakeRPNum, rpNum, mixTargetCount, dragonNumList,
                dragonActivityTimer, autoMixCount, unlockQueue, lessCoinsCount, lessCoinsTime)
};

// Brings a loaded record back to one the game can run on (list lengths, cell codes, the
// pool count, date-time texts); returns a line per repair made, for the log.
std::vector<std::string> RepairSaveData(SaveData& data);

// counter + amount, held within 0 … kMaxCounter (a raise at the top stays at the top).
int AddToCounter(int counter, int amount);
