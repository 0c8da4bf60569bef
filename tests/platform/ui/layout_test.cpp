/*
 * These tests check the arithmetic of the layout groups, the size fitter and the polygons for
 * filled images. Layout tests add children with throwaway positions, run a frame or call Rebuild,
 * then measure each child's corner against the group's corner. Rebuild applies changed settings at
 * once, while the first pass in some tests is left to the frame. The fill tests need no scene:
 * they call a free function and inspect the points it writes, in a unit square with y up.
 */
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/layout_group.h"
#include "ui_test_util.h"

namespace {
using namespace uitest;

class LayoutGroupTest : public UiFixture {
  protected:
    Node* Group(Vec2 size) { return Box("group", nullptr, {0, 0}, size, false); }
    // Upper-left corner of a child relative to the group's upper-left corner (y down).
    Vec2 Corner(Node* group, int i) {
        // World rectangles have y up and start at the lower edge, so the top is y + height.
        // Subtracting the child's top from the group's top turns the offset into one that grows
        // downwards.
        Rect g = RectLayout::Of(group)->WorldRect();
        Rect c = RectLayout::Of(group->Child(i))->WorldRect();
        return {c.x - g.x, (g.y + g.height) - (c.y + c.height)};
    }
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingSpacingAndAlignment) {
    Node* g = Group({300, 500});
    auto* v = g->AddComponent<VerticalLayout>();
    // The values are left, right, top and bottom, as the corners and the preferred size below
    // show.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    // The position is arbitrary and must be overwritten by the layout. The heights are 50, 60 and
    // 70.
    for (int i = 0; i < 3; ++i) Box("c" + std::to_string(i), g, {123, 456}, {100, 50 + 10.0f * i});
    Frame();
    ExpectVec(Corner(g, 0), {10, 20});
    // Each child starts below the previous one plus spacing: 20 + 50 + 5 = 75, then 75 + 60 + 5 =
    // 140.
    ExpectVec(Corner(g, 1), {10, 75});
    ExpectVec(Corner(g, 2), {10, 140});
    v->childAlignment = TextAnchor::MiddleCenter;  // block 190 high in 480
    v->Rebuild();
    // Across, 280 is left after padding, so x is 10 + (280 - 100) / 2 = 100. Down, the block
    // leaves (480 - 190) / 2 = 145 above it.
    ExpectVec(Corner(g, 0), {100, 20 + 145});
    v->controlChildWidth = true;
    v->Rebuild();
    EXPECT_NEAR(RectLayout::Of(g->Child(1))->Width(), 280, 1e-3f);
    // Inactive children take no room.
    g->Child(0)->SetActive(false);
    v->childAlignment = TextAnchor::UpperLeft;
    v->Rebuild();
    ExpectVec(Corner(g, 1), {10, 20});
    // Only the two active children count, with one gap between them. The width is the 280 that the
    // controlled width gave them, plus 20 of padding.
    ExpectVec(v->PreferredSize(), {280 + 20, 60 + 70 + 5 + 20});
}

TEST_F(LayoutGroupTest, HorizontalRowsAndAFitterSizeTheGroup) {
    Node* g = Group({100, 100});
    auto* h = g->AddComponent<HorizontalLayout>();
    h->spacing = 10;
    h->childAlignment = TextAnchor::LowerLeft;
    for (int i = 0; i < 4; ++i) Box("c", g, {0, 0}, {40, 20 + 10.0f * i});
    auto* fit = g->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::PreferredSize;
    Frame();
    // The fitter replaces the initial 100 × 100 with the sum of widths and gaps, 190, and the
    // tallest child, 50.
    ExpectVec(RectLayout::Of(g)->Size(), {4 * 40 + 3 * 10, 50});
    // Children stand on the lower edge, so the 20 high child has 50 - 20 = 30 above it and the 50
    // high one has none. The last starts at 3 * (40 + 10) = 150.
    ExpectVec(Corner(g, 0), {0, 30});
    ExpectVec(Corner(g, 3), {150, 0});
}

TEST_F(LayoutGroupTest, GridTable) {
    struct Case {
        const char* what;
        GridConstraint constraint;
        int count;
        GridAxis axis;
        GridCorner corner;
        // The index of the child to measure; corner0 is where its upper-left corner is expected.
        int child;
        Vec2 corner0;
    };
    // 5 children, cells 100 × 50, spacing (10, 5), group 330 wide: three columns fit.
    const Case cases[] = {
        {"flexible, second row",
         GridConstraint::Flexible,
         0,
         GridAxis::Horizontal,
         GridCorner::UpperLeft,
         4,
         {110, 55}},
        {"two columns",
         GridConstraint::FixedColumnCount,
         2,
         GridAxis::Horizontal,
         GridCorner::UpperLeft,
         2,
         {0, 55}},
        {"two rows, down first",
         GridConstraint::FixedRowCount,
         2,
         GridAxis::Vertical,
         GridCorner::UpperLeft,
         3,
         {110, 55}},
        {"from the upper right",
         GridConstraint::FixedColumnCount,
         3,
         GridAxis::Horizontal,
         GridCorner::UpperRight,
         0,
         {220, 0}},
        {"from the lower left",
         GridConstraint::FixedColumnCount,
         3,
         GridAxis::Horizontal,
         GridCorner::LowerLeft,
         0,
         {0, 55}},
    };
    // A step is 110 across and 55 down. Child 4 in three columns is row 1, column 1, hence (110,
    // 55). With two rows filled downwards, child 3 lands in the same cell. Starting from another
    // corner mirrors the order inside the block of cells, which itself stays at the group's upper
    // left: child 0 goes to x 220, not to the right edge of the 330, and to y 55, not to the
    // bottom of the 400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* g = Group({330, 400});
        auto* grid = g->AddComponent<GridLayout>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startAxis = c.axis;
        grid->startCorner = c.corner;
        for (int i = 0; i < 5; ++i) Box("cell" + std::to_string(i), g, {0, 0}, {10, 10});
        grid->Rebuild();
        ExpectVec(Corner(g, c.child), c.corner0);
        ExpectVec(RectLayout::Of(g->Child(c.child))->Size(), {100, 50});
        Node::DestroyImmediate(g);
    }
}

TEST(ImageFillTest, ShapesTable) {
    Vec2 p[kMaxFillPoints];
    // An empty or NaN fill yields no points, so nothing is written to the buffer.
    EXPECT_EQ(FillPolygon(FillMethod::Horizontal, 0, true, 0, p), 0);
    EXPECT_EQ(FillPolygon(FillMethod::Horizontal, 0, true, std::nanf(""), p), 0);
    ASSERT_EQ(FillPolygon(FillMethod::Horizontal, 0, true, 0.25f, p), 4);
    ExpectVec(p[2], {0.25f, 1});
    ASSERT_EQ(FillPolygon(FillMethod::Horizontal, 1, true, 0.25f, p), 4);
    // Origin 1 fills from the right, so the left edge of a quarter lies at 1 - 0.25 = 0.75.
    ExpectVec(p[0], {0.75f, 0});
    ASSERT_EQ(FillPolygon(FillMethod::Vertical, 0, true, 2.0f, p), 4);  // clamped to full
    ExpectVec(p[1], {0, 1});
    // Radial from the bottom, clockwise, a quarter: centre, bottom middle, lower-left corner, left
    // middle.
    ASSERT_EQ(FillPolygon(FillMethod::Radial360, 0, true, 0.25f, p), 4);
    ExpectVec(p[0], {0.5f, 0.5f});
    ExpectVec(p[1], {0.5f, 0});
    ExpectVec(p[2], {0, 0});
    ExpectVec(p[3], {0, 0.5f});
    // Counter-clockwise from the top, a half: over the left side down to the bottom.
    ASSERT_EQ(FillPolygon(FillMethod::Radial360, 2, false, 0.5f, p), 5);
    ExpectVec(p[1], {0.5f, 1});
    ExpectVec(p[2], {0, 1});
    ExpectVec(p[3], {0, 0});
    ExpectVec(p[4], {0.5f, 0});
    // Full circle passes all four corners and closes.
    ASSERT_EQ(FillPolygon(FillMethod::Radial360, 1, true, 1, p), 7);
    // The seven points are the centre, the start, four corners and the start again. Without the
    // repeated point the last wedge would stay open.
    ExpectVec(p[1], p[6]);
}

}  // namespace
