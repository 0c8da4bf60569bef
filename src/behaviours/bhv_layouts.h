// Layouts that place the children of their node in space: on a line centred on a pivot
// (BhvLineLayout), on a circle every frame (BhvCircleLayout), or on a hexagonal board of
// rings (BhvHexLayout).
#pragma once

#include <vector>

#include "platform/core/engine.h"

namespace BrinUtils {

class BhvLineLayout : public reef::Component {
    REEF_COMPONENT(BhvLineLayout)
  public:
    float gridSize = 1;                 // distance between neighbours
    reef::Vec3 direction{1, 0, 0};      // the line's direction (normalised when used)
    float pivot = 0.5f;                 // 0.5 centres the row on the node

    int count() const { return _count; }
    // Clamps to 0 … number of children, then lays out.
    void SetCount(int value);
    // Shows the first `count` children in a row, hides the rest.
    void UpdateLayout();

  private:
    int _count = 0;
};

class BhvCircleLayout : public reef::Component {
    REEF_COMPONENT(BhvCircleLayout)
  public:
    enum class ModeEnum { AverageFill = 0, FixedStep = 1 };
    enum class CircleAxis { Horizontal = 0, Vertical = 1 };
    ModeEnum mode = ModeEnum::AverageFill;
    CircleAxis circleAxis = CircleAxis::Horizontal;
    bool lookAtToPivot = false;  // turn each child to face the centre
    float offset = 0;            // degrees of the first child
    float spacing = 0;           // degrees between children (FixedStep)
    float radius = 0;

    void Execute();
    void OnUpdate() override { Execute(); }
};

class BhvHexLayout : public reef::Component {
    REEF_COMPONENT(BhvHexLayout)
  public:
    int width = 3;
    float innerRadius = 2;
    int boardRadius = 2;  // rings, the centre counted as the first

    // Rings needed to hold childCount tiles (ring k ≥ 1 holds 6k): 1, then 2 up to 7, 3 up to 19 …
    static int GetHexLayoutWidth(int childCount);
    // Tile centres: the centre, then each ring side by side. With sortTop, the top row first
    // and, within a row, the tiles nearest the vertical centre line first. The list is
    // shared by every call and refilled by the next.
    static const std::vector<reef::Vec2>& GetHexLayoutPositions(int boardRadius, float width,
                                                                float innerRadius, bool sortTop);
    static const std::vector<reef::Vec2>& GetHexLayoutPositions(int childCount, float innerRadius);
    // Places child i at local (x, 0, y) of tile i; children beyond the tiles are hidden.
    void UpdateLayout();
};

}  // namespace BrinUtils
