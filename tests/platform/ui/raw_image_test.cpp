#include "platform/ui/raw_image.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

TEST(RawImageTest, TilesCoverTheUvRectangleWithoutCrossingATextureEdge) {
    RawImage::Tile t[RawImage::kMaxTiles * RawImage::kMaxTiles];
    ASSERT_EQ(RawImage::Tiles({0, 0, 1, 1}, t), 1);
    EXPECT_EQ(t[0].uv, Rect(0, 0, 1, 1));
    EXPECT_EQ(t[0].unit, Rect(0, 0, 1, 1));

    // Scrolled left by a quarter: the last quarter of the texture, then its first three.
    ASSERT_EQ(RawImage::Tiles({-0.25f, 0, 1, 1}, t), 2);
    EXPECT_EQ(t[0].uv, Rect(0.75f, 0, 0.25f, 1));
    EXPECT_EQ(t[0].unit, Rect(0, 0, 0.25f, 1));
    EXPECT_EQ(t[1].uv, Rect(0, 0, 0.75f, 1));
    EXPECT_EQ(t[1].unit, Rect(0.25f, 0, 0.75f, 1));

    // Cut to half its width: half the texture over the whole rectangle.
    ASSERT_EQ(RawImage::Tiles({3, 0, 0.5f, 1}, t), 1);
    EXPECT_EQ(t[0].uv, Rect(0, 0, 0.5f, 1));

    // Repeated twice across and 1.5 times up: 2 × 2 pieces.
    ASSERT_EQ(RawImage::Tiles({0, 0.5f, 2, 1.5f}, t), 4);
    EXPECT_EQ(t[3].uv, Rect(0, 0, 1, 1));
    EXPECT_NEAR(t[3].unit.x, 0.5f, 1e-6f);
    EXPECT_NEAR(t[3].unit.y, 1.0f / 3, 1e-6f);
    EXPECT_NEAR(t[3].unit.height, 2.0f / 3, 1e-6f);

    EXPECT_EQ(RawImage::Tiles({0, 0, 0, 1}, t), 0) << "nothing to show";
    EXPECT_EQ(RawImage::Tiles({0, 0, 1, -1}, t), 0);
    EXPECT_EQ(RawImage::Tiles({0, 0, 100, 1}, t), RawImage::kMaxTiles) << "bounded";
}

}  // namespace
