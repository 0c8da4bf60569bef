/*
 * Pins the numeric results of MathTool and the in-place and copying array operations of ArrayTool,
 * with emphasis on edges such as empty input, zero steps, negative offsets and rounding ties.
 * Expected values are written out by hand, so a change in rounding or direction shows up as a
 * changed literal. Grids are vectors of rows, indexed row first. Where an operation reports
 * through the log, a LogCapture is created before the call and its entries are read afterwards.
 */
#include "core_utils/math_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "core_utils/array_tool.h"
#include "platform/core/log.h"

using BrinUtils::ArrayTool;
using BrinUtils::MathTool;
using Grid = std::vector<std::vector<int>>;

namespace {
// The two-dimensional moves take a value with x and y. Here x moves along the rows' index and y
// along the cells within a row, so x is the vertical direction of a printed grid.
struct Offset {
    int x, y;
};
}  // namespace

TEST(MathToolTest, MapAndSnap) {
    EXPECT_FLOAT_EQ(MathTool::Map(5.0f, 0.f, 10.f, 0.f, 1.f), 0.5f);
    EXPECT_FLOAT_EQ(MathTool::Map(15.0f, 0.f, 10.f, 0.f, 1.f), 1.5f);  // not clamped
    EXPECT_EQ(MathTool::Map(5, 0, 10, 0, 1), 0);                       // 0.5 half to even
    EXPECT_EQ(MathTool::Map(15, 0, 10, 0, 1), 2);                      // 1.5 half to even
    EXPECT_EQ(MathTool::Map(3, 2, 2, 0, 10), INT32_MAX);  // empty source range saturates
    // From 0 upwards the result is 1 + n, so 2 gives 3. Below 0 it is 1 / (1 - n), so -3 gives 1 /
    // 4 = 0.25, and the two halves meet at 1.
    EXPECT_FLOAT_EQ(MathTool::MapScaler(2), 3);
    EXPECT_FLOAT_EQ(MathTool::MapScaler(0), 1);
    EXPECT_FLOAT_EQ(MathTool::MapScaler(-3), 0.25f);
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7, 5), 5);       // 1.4 -> 1
    EXPECT_FLOAT_EQ(MathTool::SnapTo(12.5f, 5), 10);  // 2.5 -> 2
    // The third argument shifts the snapping grid: (8 - 1) / 5 = 1.4 rounds to 1, and 1 * 5 + 1 =
    // 6.
    EXPECT_FLOAT_EQ(MathTool::SnapTo(8, 5, 1), 6);
    // A step of 0 returns the value unchanged instead of dividing by it.
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7.3f, 0), 7.3f);
    EXPECT_FLOAT_EQ(MathTool::SnapToFloor(9, 5), 5);
    EXPECT_FLOAT_EQ(MathTool::SnapToCeil(6, 5), 10);
    EXPECT_FLOAT_EQ(MathTool::SnapToFloor(9, 0), 9);
}

TEST(MathToolTest, WrapPercentAverage) {
    // Each row holds value, lower bound, upper bound and expected result. The upper bound is
    // exclusive: 7 in [2, 5) becomes 2 + (7 - 2) % 3 = 4. An empty or reversed range gives 0. The
    // last row spans nearly all of int32, a width that does not fit in 32 bits.
    const int wraps[][4] = {
        {-1, 0, 5, 4}, {7, 2, 5, 4}, {3, 5, 5, 0}, {5, 0, 5, 0},
        {-6, 0, 5, 4}, {4, 0, 5, 4}, {3, 6, 2, 0}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN}};
    for (auto& w : wraps) EXPECT_EQ(MathTool::Wrap(w[0], w[1], w[2]), w[3]) << w[0];
    // The third argument is taken off the value while the divisor stays 10: (7 - 5) / 10 = 0.2.
    // Results stay within 0 and 1.
    EXPECT_FLOAT_EQ(MathTool::Percent(7, 10, 5), 0.2f);
    EXPECT_FLOAT_EQ(MathTool::Percent(11, 10), 1);
    EXPECT_FLOAT_EQ(MathTool::Percent(3, 10, 5), 0);
    EXPECT_FLOAT_EQ(MathTool::Percent(3, 10, 12), 1);
    std::vector<float> f{1, 2, 4};
    std::vector<int32_t> i{1, 2, 4};
    EXPECT_FLOAT_EQ(MathTool::Average(f), 7.0f / 3);
    EXPECT_EQ(MathTool::Average(i), 2);
    // An empty list averages to 0, with no division by its size.
    EXPECT_EQ(MathTool::Average(std::vector<int32_t>{}), 0);
    EXPECT_EQ(MathTool::Average(std::vector<float>{}), 0);
}

TEST(ArrayToolTest, RotateTurnsByQuarters) {
    const Grid a{{1, 2, 3}, {4, 5, 6}};
    // Positive angles turn clockwise: the left column, read from the bottom up, becomes the top
    // row 4, 1. A 2 by 3 grid becomes 3 by 2.
    EXPECT_EQ(ArrayTool::Rotate2D(a, 90), (Grid{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(ArrayTool::Rotate2D(a, 270), (Grid{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(ArrayTool::Rotate2D(a, -90), ArrayTool::Rotate2D(a, 270));
    EXPECT_EQ(ArrayTool::Rotate2D(a, 180), (Grid{{6, 5, 4}, {3, 2, 1}}));
    EXPECT_EQ(ArrayTool::Rotate2D(a, 720), a);
    EXPECT_EQ(ArrayTool::Rotate2D(Grid{}, 90), Grid{});
    // A short row reads its missing cells as empty instead of running past its end.
    EXPECT_EQ(ArrayTool::Rotate2D(Grid{{1, 2}, {3}}, 90), (Grid{{3, 1}, {0, 2}}));
    reef::LogCapture log;
    // An angle that is not a multiple of 90 hands the grid back unchanged and logs an error.
    EXPECT_EQ(ArrayTool::Rotate2D(a, 45), a);
    EXPECT_TRUE(
        log.Contains(reef::LogLevel::Error, "Invalid input; degrees must be a multiple of 90"));
}

TEST(ArrayToolTest, MoveOffsetWraps) {
    using V = std::vector<char>;
    // Positive offsets move elements toward the end, and the offset is reduced by the length
    // first: 7 % 5 = 2 places right, while -11 acts like one place left.
    const std::pair<int, V> cases[] = {{1, {'e', 'a', 'b', 'c', 'd'}},
                                       {-1, {'b', 'c', 'd', 'e', 'a'}},
                                       {5, {'a', 'b', 'c', 'd', 'e'}},
                                       {7, {'d', 'e', 'a', 'b', 'c'}},
                                       {-11, {'b', 'c', 'd', 'e', 'a'}}};
    for (auto& [offset, want] : cases) {
        V v{'a', 'b', 'c', 'd', 'e'};
        ArrayTool::MoveOffset(v, offset);
        EXPECT_EQ(v, want) << offset;
    }
    // With no elements there is no length to reduce the offset by, so the call has to leave the
    // vector as it is.
    V empty;
    ArrayTool::MoveOffset(empty, 3);
    EXPECT_TRUE(empty.empty());
    Grid g{{1, 2}, {3, 4}, {5, 6}};
    // The rows move down one, giving 5,6 | 1,2 | 3,4. Then each row moves left one with wrapping,
    // giving 6,5 | 2,1 | 4,3.
    ArrayTool::MoveOffset(g, Offset{1, -1});
    EXPECT_EQ(g, (Grid{{6, 5}, {2, 1}, {4, 3}}));
}

TEST(ArrayToolTest, MoveAlginEdgePacksKeepingOrder) {
    auto isEmpty = [](char c) { return c == '_'; };
    std::vector<char> v{'_', 'a', '_', 'b'};
    // 0 packs toward the start and 1 toward the end. The predicate decides which elements count as
    // empty, and the others keep their relative order.
    ArrayTool::MoveAlginEdge(v, 0, isEmpty);
    EXPECT_EQ(v, (std::vector<char>{'a', 'b', '_', '_'}));
    v = {'_', 'a', '_', 'b'};
    ArrayTool::MoveAlginEdge(v, 1, isEmpty);
    EXPECT_EQ(v, (std::vector<char>{'_', '_', 'a', 'b'}));
    v = {'a', '_', 'b', 'c', '_'};
    ArrayTool::MoveAlginEdge(v, 1, isEmpty);
    EXPECT_EQ(v, (std::vector<char>{'_', '_', 'a', 'b', 'c'}));

    auto zero = [](int x) { return x == 0; };
    Grid g{{0, 1, 0}, {2, 0, 3}, {0, 0, 4}};
    ArrayTool::MoveAlginEdge(g, Offset{1, 0}, zero);  // columns toward the last row
    EXPECT_EQ(g, (Grid{{0, 0, 0}, {0, 0, 3}, {2, 1, 4}}));
    g = {{0, 1, 0}, {2, 0, 3}};
    ArrayTool::MoveAlginEdge(g, Offset{0, -1}, zero);  // rows toward the start
    EXPECT_EQ(g, (Grid{{1, 0, 0}, {2, 3, 0}}));
}

TEST(ArrayToolTest, FlipMirrorCopyAndLog) {
    Grid g{{1, 2}, {3, 4}};
    Grid copy = ArrayTool::DeepCopyArray2D(g);
    // Flip2D reverses the order of the rows, while Mirror2D reverses the cells inside each row.
    // The copy was taken first and must not change with either.
    ArrayTool::Flip2D(g);
    EXPECT_EQ(g, (Grid{{3, 4}, {1, 2}}));
    ArrayTool::Mirror2D(g);
    EXPECT_EQ(g, (Grid{{4, 3}, {2, 1}}));
    EXPECT_EQ(copy, (Grid{{1, 2}, {3, 4}}));
    reef::LogCapture log;
    ArrayTool::LogArray(std::vector<int>{1, 2, 3});
    ArrayTool::LogArray(copy);
    // Each LogArray call makes a single entry, however many rows it prints. The count is asserted
    // before the entries are indexed.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].text, "__________________\n1,2,3\n");
    EXPECT_EQ(log.Entries()[1].text, "__________________\n1,2\n3,4\n");
}
