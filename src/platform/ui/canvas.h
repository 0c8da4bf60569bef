// Canvas: the root of a UI tree.
//
// The canvas is 1080 × 1920 logical units, y up, origin lower left, and a position in
// canvas units is a world position: the canvas node sits with its centre at (540, 960).
// The window shows it scaled uniformly and letterboxed. Several root canvases draw in
// `sortOrder`, then in the order they were enabled; a canvas under another canvas is part
// of its parent's tree and not a separate root.
#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/ui_component.h"

namespace reef {

class Node;

constexpr Vec2 kCanvasSize{1080, 1920};

class Canvas final : public UiComponent {
    REEF_COMPONENT(Canvas)
  public:
    UiRole Role() const override { return UiRole::Canvas; }

    // A root node with a full-size rectangle and a canvas (a child of `parent` when given).
    static Canvas* Create(std::string_view name, Node* parent = nullptr);

    int sortOrder = 0;  // higher draws on top and is hit first
    // Fills the window around the canvas (the bars of a window of another shape); the
    // bottom root canvas's colour is used, so a resized window shows the scene's colour.
    Color backdrop = Color::FromBytes(0, 0, 0);

    // Puts the node's rectangle back to the full canvas (called by Create and each frame).
    void Fit();
    // True when no canvas is above this one (a root canvas).
    bool IsRoot() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace reef
