/*
 * Covers two unrelated helpers: the text form of two-dimensional lists and geometry on points,
 * lines and segments. The serializer tests fix the format and then read saved text back, with
 * per-element converters supplied by the caller where the default is not enough. The geometry
 * tests use small coordinates whose results can be worked out by hand, comparing with a tolerance
 * where trigonometry or division may round.
 */
#include <gtest/gtest.h>

#include "core_utils/math3d.h"
#include "core_utils/serialize_tool.h"

using BrinUtils::Math3d;
using BrinUtils::SerializeTool;
using reef::Vec3;

TEST(SerializeToolTest, SavesRowsAndElements) {
    using G = std::vector<std::vector<int>>;
    // Commas separate elements and bars separate rows, with no separator at the end. Rows may
    // differ in length.
    EXPECT_EQ(SerializeTool::Save2DToString(G{{1, 2}, {3, 4}}), "1,2|3,4");
    EXPECT_EQ(SerializeTool::Save2DToString(G{{1, 2, 3}, {4}}), "1,2,3|4");
    EXPECT_EQ(SerializeTool::Save2DToString(G{}), "");
    SerializeTool::ConvertToStringDelegate<int> twice = [](const int& v) {
        return std::to_string(v) + std::to_string(v);
    };
    // A given converter replaces the default text for each element, so 1 becomes 11. The
    // separators are unaffected.
    EXPECT_EQ(SerializeTool::Save2DToString(G{{1, 2}, {3}}, twice), "11,22|33");
    EXPECT_EQ(SerializeTool::Save2DToString(std::vector<std::vector<float>>{{0.5f, 2}}), "0.5,2");
}

TEST(SerializeToolTest, LoadReadsWhatSaveWrote) {
    using G = std::vector<std::vector<int>>;
    SerializeTool::ConvertToObjectDelegate<int> toInt = [](const std::string& s) {
        return std::stoi(s);
    };
    const G g{{1, 2, 3}, {4}, {5, 6}};
    EXPECT_EQ(SerializeTool::Load2DFromString(SerializeTool::Save2DToString(g), toInt), g);
    // Without a converter the text only sets the shape: each element is present but holds the
    // default value 0.
    EXPECT_EQ(SerializeTool::Load2DFromString<int>("7,8|9"), (G{{0, 0}, {0}}));
    // Empty rows are dropped, so a text made of bars alone loads as no rows.
    EXPECT_EQ(SerializeTool::Load2DFromString<int>("||"), G{});
}

TEST(Math3dTest, RotateAndProject) {
    // Arguments are the point, the centre, the axis and the angle in degrees. A quarter turn about
    // y carries +x to -z.
    EXPECT_TRUE(reef::NearlyEqual(Math3d::RotateRound({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90),
                                  Vec3(0, 0, -1)));
    // The point is turned relative to the centre: (2,1,0) - (1,1,0) = (1,0,0), half a turn makes
    // it (-1,0,0), and adding the centre gives (0,1,0).
    EXPECT_TRUE(reef::NearlyEqual(Math3d::RotateRound({2, 1, 0}, {1, 1, 0}, {0, 0, 1}, 180),
                                  Vec3(0, 1, 0)));
    // The foot of the perpendicular would be at x = 5, beyond the segment, so the result is held
    // at the end point. The next line does the same at the start.
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {5, 1, 0}), Vec3(2, 0, 0));
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {-3, 1, 0}), Vec3(0, 0, 0));
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment({0, 0, 0}, {2, 0, 0}, {1, 4, 0}), Vec3(1, 0, 0));
    // 0 means the projection falls within the segment, 1 that it lies before the first point, and
    // 2 that it lies past the second.
    EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {1, 1, 0}), 0);
    EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {-1, 0, 0}), 1);
    EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {3, 0, 0}), 2);
    // This line has no ends: the offset (4,4,6) has length 4 along the direction, giving (0,1,0) +
    // 4 * (1,0,0).
    EXPECT_EQ(Math3d::ProjectPointOnLine({0, 1, 0}, {1, 0, 0}, {4, 5, 6}), Vec3(4, 1, 0));
}

TEST(Math3dTest, SegmentCrossings) {
    struct Case {
        Vec3 a1, a2, b1, b2;
        bool crosses;
        Vec3 point;
    } cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {}},      // both horizontal
        {{1, 0}, {1, 4}, {3, 0}, {3, 4}, false, {}},      // both vertical
        {{1, -1}, {1, 3}, {0, 0}, {4, 4}, true, {1, 1}},  // A vertical
        {{0, 2}, {4, 2}, {3, 0}, {3, 5}, true, {3, 2}},   // B vertical
        {{0, 0}, {1, 1}, {2, 0}, {3, -1}, false, {}},     // lines cross outside the segments
        {{0, 0}, {2, 2}, {1, 0}, {3, 2}, false, {}},      // parallel
    };
    // Both functions must agree on each case, and where nothing crosses the point is the zero
    // vector. In the sixth case the lines meet at (1,1), an end of the first segment, but the
    // second starts at x = 2, so it does not count.
    for (const auto& c : cases) {
        EXPECT_EQ(Math3d::IsLineLineIntersection(c.a1.xy(), c.a2.xy(), c.b1.xy(), c.b2.xy()),
                  c.crosses);
        EXPECT_TRUE(
            reef::NearlyEqual(Math3d::LineLineIntersectionPoint(c.a1, c.a2, c.b1, c.b2), c.point));
    }
    // Touching at an end counts as crossing.
    EXPECT_TRUE(Math3d::IsLineLineIntersection({0, 0}, {1, 1}, {1, 1}, {2, 0}));
}
