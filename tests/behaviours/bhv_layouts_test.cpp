/*
 * Checks three components that arrange the children of their node: in a row, on a circle and on a
 * hexagonal grid. The fixture builds a parent with a given number of children, and each test sets
 * the layout's fields, then triggers it by a direct call or by an engine step. Positions are
 * compared with values worked out by hand. Children beyond the count or beyond the last tile must
 * end up inactive. The hexagon tables are also tested through static functions, which need neither
 * nodes nor an engine.
 */
#include "behaviours/bhv_layouts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BrinUtils;
using reef::Node;
using reef::Vec3;

namespace {

class LayoutTest : public ::testing::Test {
  protected:
    Node* Parent(int children) {
        Node* p = Node::Create("layout");
        // The parent stands away from the origin, so a layout that ignored its node's place would
        // miss the expected world positions.
        p->SetPosition({10, 0, 0});
        for (int i = 0; i < children; ++i) Node::Create("c" + std::to_string(i), p);
        return p;
    }
    reef::Engine engine;
};

TEST_F(LayoutTest, LineCountIsClampedToTheChildren) {
    Node* p = Parent(5);
    auto* line = p->AddComponent<BhvLineLayout>();
    line->SetCount(8);
    EXPECT_EQ(line->count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(p->Child(i)->ActiveSelf());
    line->SetCount(-3);
    EXPECT_EQ(line->count(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(p->Child(i)->ActiveSelf());
}

TEST_F(LayoutTest, LineRowsAreCentredOnTheNode) {
    // The steps are offsets from the centre in units of gridSize: child k of n stands at k - (n -
    // 1) / 2, so four children span -1.5 to 1.5, which is x = 7 to 13 here.
    struct Case { int count; std::vector<float> steps; };
    const Case cases[] = {
        {2, {-0.5f, 0.5f}}, {3, {-1, 0, 1}}, {4, {-1.5f, -0.5f, 0.5f, 1.5f}}, {1, {0}},
    };
    for (const Case& c : cases) {
        Node* p = Parent(5);
        auto* line = p->AddComponent<BhvLineLayout>();
        line->gridSize = 2;
        // Used at its full length of 3, this direction would put the children 6 apart instead of
        // 2.
        line->direction = {3, 0, 0};  // normalised
        line->SetCount(c.count);
        for (int k = 0; k < c.count; ++k)
            EXPECT_TRUE(reef::NearlyEqual(p->Child(k)->Position(), Vec3{10 + 2 * c.steps[k], 0, 0}))
                << "count " << c.count << " child " << k << " at " << p->Child(k)->Position().x;
        for (int k = c.count; k < 5; ++k) EXPECT_FALSE(p->Child(k)->ActiveSelf());
    }
}

TEST_F(LayoutTest, CircleAverageFillSpacesChildrenEvenlyFromTheOffset) {
    Node* p = Parent(4);
    auto* circle = p->AddComponent<BhvCircleLayout>();
    circle->radius = 2;
    circle->offset = 90;
    // Four children share 360 degrees, so child i stands at 90 + 90i: child 0 on +x, child 3 at
    // 360, back on forward. No call is made here; the frame itself runs the layout.
    engine.Step(1 / 60.0);
    // Horizontal: about world up, starting from world forward (0, 0, 1).
    const Vec3 expected[] = {{2, 0, 0}, {0, 0, -2}, {-2, 0, 0}, {0, 0, 2}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(reef::NearlyEqual(p->Child(i)->Position() - Vec3{10, 0, 0}, expected[i], 1e-3f)) << i;
}

TEST_F(LayoutTest, CircleFixedStepVerticalAndLookingAtThePivot) {
    Node* p = Parent(2);
    auto* circle = p->AddComponent<BhvCircleLayout>();
    circle->mode = BhvCircleLayout::ModeEnum::FixedStep;
    circle->circleAxis = BhvCircleLayout::CircleAxis::Vertical;
    // The step is fixed, so child 1 stands at 90 degrees; an even share between two children would
    // have put it at 180, below the centre.
    circle->spacing = 90;
    circle->radius = 1;
    circle->lookAtToPivot = true;
    circle->Execute();
    // Vertical: about world forward, starting from world up.
    EXPECT_TRUE(reef::NearlyEqual(p->Child(0)->Position(), Vec3{10, 1, 0}, 1e-3f));
    EXPECT_TRUE(reef::NearlyEqual(p->Child(1)->Position(), Vec3{9, 0, 0}, 1e-3f));
    Vec3 forward = p->Child(1)->Rotation().Rotate({0, 0, 1});
    EXPECT_TRUE(reef::NearlyEqual(forward, Vec3{1, 0, 0}, 1e-3f)) << "forward points at the centre";
}

TEST(HexLayout, RingsAndTileCounts) {
    struct Case { int children, rings; };
    // r rings hold 1 + 3r(r - 1) tiles, that is 1, 7, 19, and the result is the smallest r that
    // seats all children: 7 still fit in two rings, 8 need a third. No children still give one
    // ring.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{7, 2}, Case{8, 3}, Case{19, 3}, Case{20, 4}})
        EXPECT_EQ(BhvHexLayout::GetHexLayoutWidth(c.children), c.rings) << c.children;
    EXPECT_EQ(BhvHexLayout::GetHexLayoutPositions(1, 3, 2, false).size(), 1u);
    EXPECT_EQ(BhvHexLayout::GetHexLayoutPositions(2, 3, 2, false).size(), 7u);
    EXPECT_EQ(BhvHexLayout::GetHexLayoutPositions(3, 3, 2, false).size(), 19u);
}

TEST(HexLayout, TilesAreEvenlySpacedAndSortedFromTheTop) {
    // width 3, inner radius 2: s = min(3/5, 3/6 × 2/√3) = 0.57735, a = 0.5: neighbours 1 apart.
    const auto& tiles = BhvHexLayout::GetHexLayoutPositions(3, 3, 2, false);
    ASSERT_EQ(tiles.size(), 19u);
    // The unsorted table runs from the centre outwards: index 0 is the middle, 1 to 6 the first
    // ring, 7 to 18 the second.
    EXPECT_EQ(tiles[0], (reef::Vec2{0, 0}));
    EXPECT_NEAR(tiles[1].Length(), 1.0f, 1e-4f);
    for (size_t i = 1; i < 7; ++i) EXPECT_NEAR(tiles[i].Length(), 1.0f, 1e-4f) << i;
    for (size_t i = 7; i < 19; ++i) {
        float r = tiles[i].Length();
        // The second ring is a hexagon, not a circle: its corners lie 2 from the centre, the tiles
        // between them √3, about 1.732.
        EXPECT_TRUE(std::fabs(r - 2) < 1e-3f || std::fabs(r - std::sqrt(3.f)) < 1e-3f) << i << " at " << r;
    }
    const auto& sorted = BhvHexLayout::GetHexLayoutPositions(7, 2);
    ASSERT_EQ(sorted.size(), 7u);
    EXPECT_NEAR(sorted[0].x, 0, 1e-4f);
    EXPECT_GT(sorted[0].y, 0) << "the top tile comes first";
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(std::fabs(sorted[i - 1].x) - 100 * sorted[i - 1].y, std::fabs(sorted[i].x) - 100 * sorted[i].y + 1e-3f);
}

TEST_F(LayoutTest, HexPlacesChildrenOnTheGroundAndHidesTheRest) {
    Node* p = Parent(9);
    auto* hex = p->AddComponent<BhvHexLayout>();
    hex->UpdateLayout();  // two rings: 7 tiles
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(p->Child(i)->ActiveSelf());
        EXPECT_EQ(p->Child(i)->LocalPosition().y, 0);
    }
    // With y at 0, a distance of 1 means the flat tile coordinates were laid out in the x-z plane.
    EXPECT_NEAR(p->Child(1)->LocalPosition().Length(), 1.0f, 1e-4f);
    EXPECT_FALSE(p->Child(7)->ActiveSelf());
    EXPECT_FALSE(p->Child(8)->ActiveSelf());
}

}  // namespace
