/*
 * Reads a board's state from the sign of its slot values, brings stored lists to a fixed length,
 * and computes a rank's figures and tint from the level alone.
 */
#include "merge_board_kit/compose_config.h"

#include <algorithm>

#include "core_utils/math_tool.h"

namespace ComposeSystem {

// Chests are negative, so they count as occupied; an empty list also reports full.
bool BoardData::IsFull() const {
    return std::none_of(slots.begin(), slots.end(), [](int32_t v) { return v == 0; });
}

bool BoardData::HasChest() const {
    return std::any_of(slots.begin(), slots.end(), [](int32_t v) { return v < 0; });
}

// Nine stored slots gain three zeros; fourteen lose the last two. Both lists end equally long, so
// one index fits both.
void BoardData::Normalize() {
    slots.resize(kSlotCount, 0);
    timers.resize(kSlotCount, 0.0f);
}

const reef::Color ComposeConfig::SlotColors[11] = {
    {0.9607844f, 0.427451f, 0.12941177f, 1}, {0.38823533f, 0.8588236f, 0.6784314f, 1},
    {0.7960785f, 0.52156866f, 1, 1},         {0, 1, 0.92462564f, 1},
    {0.98823535f, 0.8431373f, 0.19215688f, 1}, {0, 1, 0.25290275f, 1},
    {1, 0.15690286f, 0, 1},                  {0.9725491f, 0.3254902f, 0.9607844f, 1},
    {0.40279055f, 0, 1, 1},                  {0.8230752f, 1, 0, 1},
    {0.24705884f, 0.43921572f, 0.9450981f, 1},
};

// Level 3 gives 30 for both second and cost; the level isn't range-checked.
BrinUtils::EasyCSV::CSVCompose ComposeConfig::GetComposeData(int level) {
    BrinUtils::EasyCSV::CSVCompose c;
    c.level = level;
    c.second = c.cost = level * 10.0;
    c.reward = 1.0;
    return c;
}

double ComposeConfig::GetComposeIdleReward(int level) { return GetComposeData(level).reward; }

reef::Color ComposeConfig::GetCommposeSlotColor(int level) {
    // The 11 must match the length of SlotColors.
    return SlotColors[BrinUtils::MathTool::Wrap(level, 0, 11)];
}

}  // namespace ComposeSystem
