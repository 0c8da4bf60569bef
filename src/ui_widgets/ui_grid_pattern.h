// Lays the children of its node out from a text pattern: rows separated by ",", each digit
// a cell (0 empty, above 0 filled; any other character counts as 0). The filled cells,
// centred on the node with the first row on top, each take one child `gridSize` apart;
// children beyond them are hidden. The pattern may be turned in steps of 90 degrees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class UIGridPattern : public reef::Component {
    REEF_COMPONENT(UIGridPattern)
  public:
    std::string pattern = "111,000,111";
    int32_t angle = 0;
    float gridSize = 70;
    std::vector<reef::Vec2> patternPos;  // cell positions, in cells

    // Stores the pattern, works out the positions, copies the first child until there are
    // enough children, and shows them.
    void LoadFromData(std::string_view pattern, int angle);
    // Places child k at patternPos[k] × gridSize and hides the rest; the node's world
    // rotation about z becomes 0.
    void UpdateDisplay();

    static std::vector<std::vector<int>> ConvertToIntArray2D(std::string_view pattern);
    static std::vector<std::vector<char>> ConvertToCharArray2D(std::string_view pattern);
    // The rows, turned by `angle` degrees (a multiple of 90).
    static std::vector<std::vector<int>> GetArrayData(std::string_view pattern, int angle);
    static std::vector<reef::Vec2> GetArrayPos(std::string_view pattern, int angle);
    // The same positions written into `out` (cleared first), reusing its storage: what
    // LoadFromData uses, so reloading a pattern allocates nothing once warm.
    static void GetArrayPos(std::string_view pattern, int angle, std::vector<reef::Vec2>& out);
};
