/*
 * Places the active child rectangles of a node in a row, a column or a grid. Rebuild gathers them
 * in children_ and hands the padded area to the subclass's Arrange, which works out positions with
 * y growing downwards and passes each one to Put. PreferredSize refills the same scratch list, so
 * Arrange relies on Collect having run just before it.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_layout.h"

namespace reef {

// The list holds plain pointers owned by the nodes, so it is filled afresh before each use. Active
// children without a rectangle are skipped and take up no slot or spacing.
void LayoutGroup::Collect() const {
    children_.clear();
    for (auto& c : GetNode()->Children())
        if (c->ActiveSelf())
            if (RectLayout* r = RectLayout::Of(c.get())) children_.push_back(r);
}

// Turns a corner position with y downwards into an anchored position with y upwards, measured at
// the child's pivot. A 100x40 child with pivot (0.5, 0.5) at x 10, y 20 gets (10 + 50, -20 - 20) =
// (60, -40).
void LayoutGroup::Put(RectLayout& child, float x, float y, Vec2 size) {
    Vec2 pivot = child.Pivot();
    if (child.AnchorMin() != Vec2{0, 1} || child.AnchorMax() != Vec2{0, 1})
        child.SetAnchors({0, 1}, {0, 1});
    // With both anchors at one point the size delta is the full size. The comparison matters
    // because the setter marks the rectangle dirty and gives it a new version even for an equal
    // value, making its children refresh each frame.
    if (child.SizeDelta() != size) child.SetSizeDelta(size);
    Vec2 ap{x + size.x * pivot.x, -y - size.y * (1 - pivot.y)};
    if (child.AnchoredPosition() != ap) child.SetAnchoredPosition(ap);
}

void LayoutGroup::Rebuild() {
    if (!GetNode()) return;
    // Has to come before Size() is read below, so that the children are arranged in the fitted
    // rectangle.
    if (auto* fit = GetNode()->GetComponent<ContentSizeFitter>()) fit->Apply();
    RectLayout* self = RectLayout::Of(GetNode());
    if (!self) return;
    Collect();
    Vec2 size = self->Size();
    Arrange({size.x - padding.left - padding.right, size.y - padding.top - padding.bottom});
}

// ---------------------------------------------------------------- rows and columns

Vec2 LinearLayout::PreferredSize() const {
    Collect();
    float along = 0, across = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        Vec2 s = children_[i]->Size();
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    // Spacing lies only between neighbours. The guard also keeps the unsigned size() - 1 from
    // wrapping on an empty list.
    if (children_.size() > 1) along += spacing * static_cast<float>(children_.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return vertical_ ? Vec2{across + pad.x, along + pad.y} : Vec2{along + pad.x, across + pad.y};
}

// The first pass sums the length along the axis to align the block, the second places the
// children, so both must derive sizes alike. Three 80 wide children with spacing 10 need 260; in a
// 300 wide row centred, 40 is left over and the first starts 20 after the padding.
void LinearLayout::Arrange(Vec2 inner) {
    float total = 0;
    for (RectLayout* c : children_) {
        Vec2 s = c->Size();
        if (controlChildWidth) s.x = vertical_ ? inner.x : s.x;
        if (controlChildHeight) s.y = vertical_ ? s.y : inner.y;
        total += vertical_ ? s.y : s.x;
    }
    if (children_.size() > 1) total += spacing * static_cast<float>(children_.size() - 1);
    float pos = vertical_ ? padding.top + (inner.y - total) * AlignY()
                          : padding.left + (inner.x - total) * AlignX();
    for (RectLayout* c : children_) {
        Vec2 s = c->Size();
        if (controlChildWidth && vertical_) s.x = inner.x;
        if (controlChildHeight && !vertical_) s.y = inner.y;
        if (vertical_) {
            Put(*c, padding.left + (inner.x - s.x) * AlignX(), pos, s);
            pos += s.y + spacing;
        } else {
            Put(*c, pos, padding.top + (inner.y - s.y) * AlignY(), s);
            pos += s.x + spacing;
        }
    }
}

// ---------------------------------------------------------------- grid

void GridLayout::Shape(int n, float innerWidth, int& cols, int& rows) const {
    // A count of zero or less acts as 1, which keeps the divisions below valid.
    int k = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = k;
        rows = n > 0 ? (n + cols - 1) / cols : 0;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = k;
        cols = n > 0 ? (n + rows - 1) / rows : 0;
    } else {
        float step = cellSize.x + spacing.x;
        // Adding one gap to the width makes each column cost exactly one step: 320 wide with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from
        // rounding down to 2.
        cols =
            step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / step)) : n;
        // At least one column even when a cell is too wide, and no more columns than children, so
        // alignment works on columns in use.
        cols = std::max(1, std::min(cols, std::max(n, 1)));
        rows = n > 0 ? (n + cols - 1) / cols : 0;
    }
}

Vec2 GridLayout::PreferredSize() const {
    Collect();
    const RectLayout* self = RectLayout::Of(GetNode());
    float innerW = (self ? self->Size().x : 0) - padding.left - padding.right;
    int cols = 0, rows = 0;
    Shape(static_cast<int>(children_.size()), innerW, cols, rows);
    auto extent = [](int count, float cell, float gap) {
        return count > 0 ? count * cell + (count - 1) * gap : 0.0f;
    };
    return {extent(cols, cellSize.x, spacing.x) + padding.left + padding.right,
            extent(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayout::Arrange(Vec2 inner) {
    const int n = static_cast<int>(children_.size());
    int cols = 0, rows = 0;
    Shape(n, inner.x, cols, rows);
    // Must precede the division by cols, which is 0 for an empty grid with a fixed row count.
    if (n == 0) return;
    // With the fill running down the columns, a fixed column count still decides the shape.
    if (startAxis == GridAxis::Vertical && constraint != GridConstraint::FixedColumnCount)
        rows = std::max(1, (n + cols - 1) / cols);
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + (inner.x - blockW) * AlignX();
    float y0 = padding.top + (inner.y - blockH) * AlignY();
    const bool right =
        startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool bottom =
        startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = startAxis == GridAxis::Horizontal ? i % cols : i / rows;
        int row = startAxis == GridAxis::Horizontal ? i / cols : i % rows;
        // Mirrors the index within the whole block: with 3 columns, child 3 of a horizontal fill
        // has column 0 and moves to column 2.
        if (right) col = cols - 1 - col;
        if (bottom) row = rows - 1 - row;
        Put(*children_[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
            cellSize);
    }
}

}  // namespace reef
