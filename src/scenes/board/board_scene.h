// The board scene "board": the kit's merge board at work. Twelve slots in the kit's slot
// layout; the player buys items, drags them onto equal ones to merge, onto empty slots to
// move, onto the delete area to remove, and touches chests to open them.
//
// Nodes a script can reach: "//slot0" … "//slot11" (each with "rank", the rank or "宝箱"),
// "//buy", "//chest", "//flyChest", "//delete", "//gold" ("金币 N"), "//income"
// ("每秒 N"), "//message" (the board's last message).
#pragma once

namespace reef {
class Scene;
}

namespace board_scene {
inline constexpr const char* kSceneName = "board";
}

// Builds the board scene (registered as "board" by RegisterGameScenes).
void BuildBoardScene(reef::Scene&);
