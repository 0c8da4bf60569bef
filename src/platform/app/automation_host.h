// What the automation runner drives: frames, the pointer, node lookups, the clock, the
// settings store. The application implements it over the real engine and UI; tests use a
// stand-in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace reef {

class Node;

class AutomationHost {
  public:
    virtual ~AutomationHost() = default;
    // One fixed 60 Hz frame.
    virtual void Step() = 0;
    // True once the application has quit (quit steps ran).
    virtual bool HasQuit() const = 0;
    virtual void RequestQuit() = 0;

    // A node by path from a scene root, or "//name" for the first active node so named.
    virtual Node* FindNode(std::string_view path) = 0;
    // The centre of the node's rect in canvas units; nothing for a node without a rect.
    virtual std::optional<Vec2> CanvasPoint(Node& node) = 0;
    // The text of the node's label; nothing when it has none.
    virtual std::optional<std::string> LabelText(Node& node) = 0;
    virtual bool IsActive(Node& node) = 0;
    // The alpha the node is drawn with: the product of its canvas groups' alphas.
    virtual float DrawnAlpha(Node& node) = 0;
    // The name of the sprite on the node's image; nothing when it has no image ("" for an
    // image without a sprite).
    virtual std::optional<std::string> SpriteName(Node& node) = 0;

    // The pointer, in canvas units; events reach the UI on the next frame.
    virtual void PointerMove(Vec2 canvas) = 0;
    virtual void PointerDown(Vec2 canvas) = 0;
    virtual void PointerUp(Vec2 canvas) = 0;

    virtual void AdvanceClock(double seconds) = 0;
    // Writes a PNG of what the screen shows now; false with a reason in the log on failure.
    virtual bool Screenshot(const std::string& file) = 0;
    // The saved game record's JSON text; empty while there is none.
    virtual std::string SaveText() = 0;
    // Every active text label as "path<TAB>text" lines (line breaks in a text written "\n").
    virtual std::string TextsDump() { return {}; }
    // Every active text label whose text does not fit its rectangle, as
    // "path<TAB>text<TAB>WIDTH HEIGHT" lines (by how much, in canvas units); empty when all fit.
    virtual std::string OverflowDump() { return {}; }
};

}  // namespace reef
