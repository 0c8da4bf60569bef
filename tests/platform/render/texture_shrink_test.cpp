// Images larger than the whole output shrink by whole factors only as far as they still cover
// it, and the shrunk texels average colour by alpha.
#include "platform/render/texture_shrink.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

TEST(TextureShrink, ShrinksOnlyWhileTheImageStillCoversTheOutput) {
    struct Case {
        const char* what;
        int w, h, outW, outH, factor;
    } cases[] = {
        {"full-screen image, half-size window", 1080, 1920, 540, 960, 2},
        {"full-screen image, a window a bit larger than half", 1080, 1920, 541, 960, 1},
        {"full-screen image, quarter-size window", 1080, 1920, 270, 480, 4},
        {"full-screen image, a window of another shape", 1080, 1920, 300, 960, 2},
        {"a sprite smaller than the window", 200, 200, 540, 960, 1},
        {"the output's own size", 1080, 1920, 1080, 1920, 1},
        {"no output yet", 1080, 1920, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShrinkFactor(c.w, c.h, c.outW, c.outH), c.factor) << c.what;
}

TEST(TextureShrink, AveragesBlocksWeightingColourByAlpha) {
    // 5 × 2 RGBA, factor 2: two blocks, the fifth column dropped.
    const uint8_t px[] = {
        // row 0
        200, 0, 0, 255,  100, 0, 0, 255,  0, 0, 255, 0,  0, 0, 255, 0,  9, 9, 9, 9,
        // row 1
        100, 0, 0, 255,  200, 0, 0, 255,  0, 255, 0, 0,  30, 60, 90, 128,  9, 9, 9, 9,
    };
    std::vector<uint8_t> out;
    ShrinkRgba(px, 5, 2, 2, out);
    ASSERT_EQ(out.size(), 2u * 1 * 4);
    // Opaque block: the plain mean.
    EXPECT_EQ(out[0], 150);
    EXPECT_EQ(out[3], 255);
    // Three fully transparent texels lend no colour: the one seen gives it.
    EXPECT_EQ(out[4], 30);
    EXPECT_EQ(out[5], 60);
    EXPECT_EQ(out[6], 90);
    EXPECT_EQ(out[7], 32);  // 128 / 4
}

TEST(TextureShrink, FactorOneCopiesTheImage) {
    const uint8_t px[] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> out;
    ShrinkRgba(px, 2, 1, 1, out);
    EXPECT_EQ(out, std::vector<uint8_t>(std::begin(px), std::end(px)));
}

}  // namespace
