/*
 * Builds quad trees over small sets of points and checks how they split, what their queries
 * return, and how their nodes move to and from a shared pool. Bodies go in at the root and sink to
 * a leaf, which splits when it exceeds its limit unless it is at the deepest level. Queries return
 * whole leaves as candidates, so the tests check that nothing is missed and expect extra bodies
 * where a leaf holds them. The tree keeps pointers to the bodies, which is why the helpers keep
 * those at fixed addresses.
 */
#include "behaviours/quad_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>

using namespace BrinUtils;
using reef::Vec2;

namespace {

// The position can be changed after insertion without the tree being told, which one of the tests
// below relies on.
struct Point final : IQuadTreeBody {
    Vec2 p;
    explicit Point(Vec2 at) : p(at) {}
    Vec2 Position() const override { return p; }
};

// Bodies kept at stable addresses.
struct Points {
    // A deque keeps pointers to its elements valid when more are added at the end. A vector could
    // reallocate and leave the tree with dangling pointers.
    std::deque<Point> all;
    Point* Add(Vec2 p) { return &all.emplace_back(p); }
};

// Compares addresses, not positions, so two bodies at the same point count as different.
bool Holds(const std::vector<IQuadTreeBody*>& list, const IQuadTreeBody* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

TEST(QuadTree, SplitsOnlyWhenALeafHoldsMoreThanItsLimit) {
    Points pts;
    // The arguments after the bounds are the body limit of a leaf and the deepest level. Six
    // bodies meet the limit of 6 without exceeding it, and the seventh causes the split.
    QuadTree tree({0, 0, 100, 100}, 6, 6);
    for (int i = 0; i < 6; ++i) tree.AddBody(pts.Add({10.f + i * 10, 10.f + i * 10}));
    EXPECT_TRUE(tree.IsLeaf());
    EXPECT_EQ(tree.Bodies().size(), 6u);
    tree.AddBody(pts.Add({90, 90}));
    ASSERT_FALSE(tree.IsLeaf());
    EXPECT_TRUE(tree.Bodies().empty()) << "a split node hands every body to its quadrants";
    size_t total = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tree.Child(i)->Level(), 1);
        EXPECT_EQ(tree.Child(i)->Parent(), &tree);
        total += tree.Child(i)->Bodies().size();
    }
    // Five bodies fall in the lower-left quadrant, (50, 50) included, and two in the upper-right.
    // Neither exceeds the limit, so the children are still leaves and their own lists add up to
    // the total.
    EXPECT_EQ(total, 7u);
}

TEST(QuadTree, QuadrantsAndPointsOnTheCentreLines) {
    Points pts;
    // With a deepest level of 1 the root's children cannot split again, so GetLowestChild returns
    // one of those four. They are numbered counter-clockwise from the lower left.
    QuadTree tree({0, 0, 100, 100}, 0, 1);
    tree.AddBody(pts.Add({10, 10}));  // splits at once: limit 0
    ASSERT_FALSE(tree.IsLeaf());
    struct Case { Vec2 p; int quadrant; };
    const Case cases[] = {
        {{10, 10}, 0}, {{90, 10}, 1}, {{90, 90}, 2}, {{10, 90}, 3},
        {{50, 50}, 0}, {{50, 90}, 3}, {{90, 50}, 1},  // on a centre line: left or down
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.GetLowestChild(c.p), tree.Child(c.quadrant)) << c.p.x << "," << c.p.y;
    const QuadRect b = tree.Child(2)->Bounds();
    EXPECT_EQ(b.x, 50);
    EXPECT_EQ(b.y, 50);
    EXPECT_EQ(b.width, 50);
}

TEST(QuadTree, BodiesAtOnePositionStayTogetherInOneDeepestLeaf) {
    Points pts;
    QuadTree tree({0, 0, 64, 64}, 6, 6);
    for (int i = 0; i < 20; ++i) tree.AddBody(pts.Add({3, 3}));
    QuadTree* leaf = tree.GetLowestChild({3, 3});
    // Splitting cannot separate equal positions, so only the level limit stops it. Six halvings
    // bring the side from 64 down to 1, and that leaf then holds all 20 bodies despite its limit
    // of 6.
    EXPECT_EQ(leaf->Level(), 6);
    EXPECT_EQ(leaf->Bodies().size(), 20u);
}

TEST(QuadTree, CircleTestAgainstTheCornerIsExact) {
    QuadTree tree({0, 0, 10, 10}, 6, 6);
    // Centre (13, 13): 3 from each edge line, 4.24 from the corner (10, 10).
    EXPECT_FALSE(tree.ContainsCircle({13, 13}, 4.0f));
    // The corner distance is the square root of 3² + 3², about 4.24, so a radius of 4.3 reaches it
    // and 4.0 does not.
    EXPECT_TRUE(tree.ContainsCircle({13, 13}, 4.3f));
    // Touching is enough: the centre is exactly 3 from the edge x = 10 and the radius is 3. Moved
    // out by 0.1, the same circle misses.
    EXPECT_TRUE(tree.ContainsCircle({13, 5}, 3.0f)) << "beside an edge: the edge distance counts";
    EXPECT_FALSE(tree.ContainsCircle({13.1f, 5}, 3.0f));
    EXPECT_TRUE(tree.ContainsCircle({5, 5}, 0.1f));
}

TEST(QuadTree, CircleQueryReturnsWholeLeavesItTouches) {
    Points pts;
    // Level 1 is the deepest here, so both lower-left points share one leaf although the limit is
    // 1.
    QuadTree tree({0, 0, 100, 100}, 1, 1);
    Point* ll = pts.Add({10, 10});
    Point* llFar = pts.Add({45, 45});
    Point* ur = pts.Add({90, 90});
    for (Point* p : {ll, llFar, ur}) tree.AddBody(p);
    ASSERT_FALSE(tree.IsLeaf());
    // A small circle inside the lower-left quadrant, near (10, 10) only.
    const auto& near = tree.GetBodies(Vec2{12, 12}, 3);
    EXPECT_EQ(near.size(), 2u);
    EXPECT_TRUE(Holds(near, ll));
    EXPECT_TRUE(Holds(near, llFar)) << "candidates are not filtered by distance";
    // A circle by the upper-right quadrant's far corner: that quadrant only.
    const auto& corner = tree.GetBodies(Vec2{105, 105}, 10);
    // The centre is about 7.07 from the corner (100, 100), within the radius of 10. From (110,
    // 110) that distance is 14.14, so the next query finds nothing.
    EXPECT_EQ(corner.size(), 1u);
    EXPECT_TRUE(Holds(corner, ur));
    // Outside beyond the corner's reach: nothing.
    EXPECT_TRUE(tree.GetBodies(Vec2{110, 110}, 10).empty());
}

TEST(QuadTree, QueriesShareOneListHoldingTheLastResult) {
    Points pts;
    QuadTree tree({0, 0, 100, 100}, 1, 2);
    Point* a = pts.Add({10, 10});
    Point* b = pts.Add({90, 90});
    tree.AddBody(a);
    tree.AddBody(b);
    // The returned reference is to a list that the next query overwrites. A caller that needs a
    // result for longer has to copy it, and `first` already shows the second result after the
    // rectangle query.
    const auto& first = tree.GetBodies(Vec2{10, 10}, 1);
    const auto* firstAddress = &first;
    const auto& second = tree.GetBodies(QuadRect{80, 80, 5, 5});
    EXPECT_EQ(&second, firstAddress);
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], b);
    EXPECT_EQ(tree.GetBodies(reef::Vec3{10, 99, 10}, 1).size(), 1u) << "3D points query (x, z)";
}

TEST(QuadTree, ClearRecyclesNodesAndKeepsTheRootUsable) {
    Points pts;
    QuadTreePool::Init();
    QuadTree tree({0, 0, 100, 100}, 1, 3);
    // Counted after the root is built, so the difference shows just the nodes that splitting takes
    // out and Clear gives back.
    const int before = QuadTreePool::Count();
    for (int i = 0; i < 10; ++i) tree.AddBody(pts.Add({i * 9.f + 1, i * 9.f + 1}));
    EXPECT_LT(QuadTreePool::Count(), before);
    tree.Clear();
    EXPECT_EQ(QuadTreePool::Count(), before);
    EXPECT_TRUE(tree.IsLeaf());
    EXPECT_TRUE(tree.Bodies().empty());
    EXPECT_EQ(tree.Bounds().width, 100);
    tree.AddBody(pts.Add({5, 5}));
    EXPECT_EQ(tree.GetBodies(QuadRect{0, 0, 100, 100}).size(), 1u);
}

TEST(QuadTree, PoolKeepsAtMostOneMoreThanItsLimit) {
    QuadTreePool::Init();
    QuadTreePool::SetMaxPoolCount(QuadTreePool::kMaxPoolCount);
    // Empty the pool and make two more, then hand every one back.
    std::vector<std::unique_ptr<QuadTree>> taken;
    for (int i = 0; i < QuadTreePool::kMaxPoolCount + 2; ++i)
        taken.push_back(QuadTreePool::GetQuadTree({0, 0, 1, 1}, nullptr));
    EXPECT_EQ(QuadTreePool::Count(), 0);
    for (auto& t : taken) QuadTreePool::PoolQuadTree(std::move(t));
    // The pool accepts a node while its count is not above the limit. At exactly kMaxPoolCount one
    // more still goes in, and the last of the returned nodes is dropped.
    EXPECT_EQ(QuadTreePool::Count(), QuadTreePool::kMaxPoolCount + 1);
    // A null pointer is ignored and is not counted as a pooled node.
    QuadTreePool::PoolQuadTree(nullptr);
    EXPECT_EQ(QuadTreePool::Count(), QuadTreePool::kMaxPoolCount + 1);
}

TEST(QuadTree, NodesFromThePoolTakeTheirParentsLimits) {
    QuadTree root({0, 0, 8, 8}, 3, 4);
    // The child is owned by this test and is not one of the root's own quadrants; the root passes
    // on its limits and sets the level to its own plus one.
    auto child = QuadTreePool::GetQuadTree({0, 0, 4, 4}, &root);
    EXPECT_EQ(child->Level(), 1);
    EXPECT_EQ(child->Parent(), &root);
    Points pts;
    for (int i = 0; i < 3; ++i) child->AddBody(pts.Add({1.f + i, 1}));
    EXPECT_TRUE(child->IsLeaf()) << "3 bodies is the parent's limit";
    child->AddBody(pts.Add({3, 3}));
    EXPECT_FALSE(child->IsLeaf());
    QuadTreePool::PoolQuadTree(std::move(child));
}

TEST(QuadTree, RectangleQueriesReturnEveryBodyInsideIncludingTheEdges) {
    // Integer positions lie on the split lines of a 64-wide tree; so do integer query edges.
    Points pts;
    QuadTree tree({0, 0, 64, 64}, 4, 6);
    for (int x = 0; x <= 64; x += 2)
        for (int y = 0; y <= 64; y += 3) tree.AddBody(pts.Add({float(x), float(y)}));
    // A fixed seed repeats the same rectangles on each run with a given standard library, so a
    // miss can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> at(0, 64), size(0, 12);
    int missed = 0;
    for (int q = 0; q < 300; ++q) {
        // Calls inside braces are evaluated left to right, which keeps the random draws in the
        // order x, y, width, height.
        const QuadRect r{float(at(rng)), float(at(rng)), float(size(rng)), float(size(rng))};  // some of zero area
        // Only bodies absent from the result count as errors. Extra ones are allowed, since whole
        // leaves come back.
        const auto& found = tree.GetBodies(r);
        for (const Point& p : pts.all)
            if (p.p.x >= r.x && p.p.x <= r.x + r.width && p.p.y >= r.y && p.p.y <= r.y + r.height)
                missed += !Holds(found, &p);
    }
    EXPECT_EQ(missed, 0);
    // A zero-area rectangle on the vertical centre line reaches both sides of it.
    const auto& line = tree.GetBodies(QuadRect{32, 0, 0, 64});
    // Each x adds 22 bodies, with y from 0 to 63 in steps of 3. Column 16 is x = 32 and row 5 is y
    // = 15.
    EXPECT_TRUE(Holds(line, &pts.all[16 * 22 + 5])) << "the body at (32, 15)";
    EXPECT_TRUE(QuadRect({0, 0, 10, 10}).Overlaps({10, 10, 0, 0})) << "a shared corner counts";
    EXPECT_FALSE(QuadRect({0, 0, 10, 10}).Overlaps({10.5f, 0, 5, 5}));
}

TEST(QuadTree, ASplitFilesBodiesWhereTheyAreNow) {
    Points pts;
    QuadTree tree({0, 0, 100, 100}, 2, 3);
    Point* mover = pts.Add({10, 10});
    tree.AddBody(mover);
    tree.AddBody(pts.Add({20, 20}));
    // The tree reads positions again when it splits. The third body exceeds the limit of 2, and
    // the mover is filed under (90, 90) rather than where it was when added.
    mover->p = {90, 90};  // moved before the split
    tree.AddBody(pts.Add({30, 30}));
    ASSERT_FALSE(tree.IsLeaf());
    EXPECT_TRUE(Holds(tree.GetLowestChild({90, 90})->Bodies(), mover));
    EXPECT_FALSE(Holds(tree.GetLowestChild({10, 10})->Bodies(), mover));
}

// A tree of static storage duration made after the pool's first use is torn down after
// the pool would be: its Clear must still find the pool.
TEST(QuadTreeDeathTest, AStaticTreeOutlivesThePoolAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the pool not yet made
    // std::exit runs the destructors of static objects, so the tree's teardown happens inside the
    // child process, and a crash there would not end with code 0. Code 1 reports a tree that did
    // not split, which would have no child nodes to give back to the pool.
    EXPECT_EXIT(
        {
            static Points pts;
            static QuadTree tree({0, 0, 100, 100}, 1, 4);
            for (int i = 0; i < 40; ++i) tree.AddBody(pts.Add({float(i * 2), float(i * 2)}));
            std::exit(tree.IsLeaf() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
