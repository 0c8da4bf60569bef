// The merge board's data: the stored board (BoardData), the fixed configuration
// (ComposeConfig), the messages a board reports and the names of its events.
#pragma once

#include <cstdint>
#include <vector>

#include "data_tables/csv_records.h"
#include "platform/core/math.h"
#include "platform/core/record.h"

namespace ComposeSystem {

inline constexpr int kSlotCount = 12;

// The board state, stored as JSON with the field names as members.
struct BoardData {
    int32_t buyNextItemRank = 1;                      // rank the next purchase adds
    std::vector<int32_t> slots = std::vector<int32_t>(kSlotCount, 0);  // 0 empty, ≥ 1 rank, < 0 chest
    std::vector<float> timers = std::vector<float>(kSlotCount, 0.0f);  // per slot, moved with its item
    float speedUpTime = 0;                            // seconds of production speed-up left
    int64_t exitTimeStamp = 0;  // last offline payout, local ms since 1970-01-01; 0 = none
    REEF_FIELDS(BoardData, buyNextItemRank, slots, timers, speedUpTime, exitTimeStamp)

    bool IsFull() const;    // no slot is empty
    bool HasChest() const;  // some slot holds a chest
    bool IsProduceSpeedUp() const { return speedUpTime > 0; }
    // Pads or cuts both lists to kSlotCount (stored data of another length).
    void Normalize();
};

enum class ComposeMessage {
    NO_GOLD = 0,
    NO_SPACE = 1,
    MAX_COMPOSE_LEVEL = 2,
    LIMIT_COMPOSE_LEVEL = 3,
    BUY_COMPOSE_ITEM_SUCCESS = 4,
};

struct ComposeEvents {
    static constexpr const char* OnGetOfflineIncome = "OnGetOfflineIncome";
    static constexpr const char* OnUpgradeWeapon = "OnUpgradeWeapon";  // int: the new highest rank
    static constexpr const char* OnComposeMessage = "OnComposeMessage";
    static constexpr const char* OnComposeShowGold = "OnComposeShowGold";
    static constexpr const char* OnAnyItemCompose = "OnAnyItemCompose";
};

class ComposeConfig {
  public:
    static constexpr int ChestNormalID = -1;
    static constexpr int ChestGoodID = -2;
    static constexpr int ChestBestID = -3;
    static constexpr int ProduceSpeedUpMult = 3;
    static constexpr int ComposeMaxLevel = 40;
    static constexpr int LimitChestGetMaxLevel = 30;          // declared, not used by the board
    static constexpr int ChestGetItemLevelOffsetRange[2] = {5, 7};  // declared, not used
    static const reef::Color SlotColors[11];

    // The step of a rank: level, second = cost = level × 10, reward 1.0.
    static BrinUtils::EasyCSV::CSVCompose GetComposeData(int level);
    // Gold per second of an item of this rank.
    static double GetComposeIdleReward(int level);
    // Slot tint by rank, wrapping over the 11 colours.
    static reef::Color GetCommposeSlotColor(int level);
};

}  // namespace ComposeSystem
