// Layout groups: place the active children (those with a rectangle) of their node in a
// row, a column or a grid, each frame late in the frame (or at once with Rebuild()).
// Children are anchored to the group's upper-left corner; their pivots are kept.
// childAlignment places the whole block inside the padded area.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/text_label.h"

namespace reef {

class RectLayout;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (a content-size fitter on the node is applied first).
    void Rebuild();
    // The size the children need (padding included).
    virtual Vec2 PreferredSize() const = 0;

    void OnLateUpdate() override { Rebuild(); }

  protected:
    // Positions children_ inside `inner` (the padded area, relative to the upper-left corner).
    virtual void Arrange(Vec2 inner) = 0;
    void Collect() const;
    // Puts a child's rectangle at (x, y) from the group's upper-left corner, y downwards.
    static void Put(RectLayout& child, float x, float y, Vec2 size);
    float AlignX() const { return (static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignY() const { return (static_cast<int>(childAlignment) / 3) * 0.5f; }

    mutable std::vector<RectLayout*> children_;  // scratch, reused every rebuild
};

// A row (horizontal) or a column (vertical). With controlChildSize on an axis, children
// take the padded area's extent across the row / column on that axis.
class LinearLayout : public LayoutGroup {
  public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    Vec2 PreferredSize() const override;

  protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}
    void Arrange(Vec2 inner) override;
    bool vertical_;
};

class HorizontalLayout final : public LinearLayout {
    REEF_COMPONENT(HorizontalLayout)
  public:
    HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout final : public LinearLayout {
    REEF_COMPONENT(VerticalLayout)
  public:
    VerticalLayout() : LinearLayout(true) {}
};

enum class GridCorner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : uint8_t { Horizontal, Vertical };
enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled along startAxis from startCorner. Children get the cell size.
class GridLayout final : public LayoutGroup {
    REEF_COMPONENT(GridLayout)
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    Vec2 PreferredSize() const override;
    // Columns and rows for `count` children in an area `innerWidth` wide (Flexible).
    void Shape(int count, float innerWidth, int& columns, int& rows) const;

  protected:
    void Arrange(Vec2 inner) override;
};

}  // namespace reef
