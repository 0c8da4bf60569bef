// What the application needs from the UI layer, in one place: the pointer, node rects and
// label texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace reef {

class Node;
class Engine;

enum class PointerAction { Move, Down, Up, MiddleDown };

// Feeds the UI's pointer input with a position in canvas units (y up).
void SendPointer(PointerAction action, Vec2 canvas);
// Feeds a wheel movement at a canvas position.
void SendWheel(Vec2 canvas, Vec2 delta);
// The centre of the node's rect in canvas units; nothing for a node without a rect.
std::optional<Vec2> NodeCanvasCenter(Node& node);
// The text of the node's label; nothing when it has no label.
std::optional<std::string> NodeLabelText(Node& node);

// Every text label active in the hierarchy, in the active then the persistent scene, in
// hierarchy order: its path (node names joined by "/" from the root) and its text.
struct ActiveText {
    std::string path;
    std::string text;
    Vec2 overflow;  // how far the laid-out text passes its rectangle (TextLabel::Overflow)
};
std::vector<ActiveText> ActiveTextLabels(Engine& engine);
// The alpha the node's canvas groups draw it with (1 without any).
float NodeDrawnAlpha(Node& node);
// The sprite name of the node's image; nothing without an image, "" for one without a sprite.
std::optional<std::string> NodeSpriteName(Node& node);

}  // namespace reef
