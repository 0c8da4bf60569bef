// Quads cut to their visible texels keep every texel they still draw on the same output
// pixels, cut on whole-texel edges; 1:1 draws are told from scaled, flipped and fractional ones.
#include "platform/render/quad_trim.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

// Where texel column `s` (of a texW-wide texture) lands in the quad, in output pixels.
float XOfTexel(const QuadBox& q, int texW, float s) {
    // Both differences keep their sign, so a flipped quad (u0 > u1) works too: with x 0 to 40, u 1
    // to 0 and 40 texels, s = 27 gives (27 - 40) * 40 / -40 = 13. u0 and u1 must differ, or this
    // divides by zero.
    return q.x0 + (s - q.u0 * texW) * (q.x1 - q.x0) / ((q.u1 - q.u0) * texW);
}

TEST(QuadTrim, CutsOnWholeTexelsAndKeepsTheKeptTexelsInPlace) {
    struct Case {
        const char* what;
        QuadBox quad;
        int texW, texH;
        // Left, top, right, bottom in texels, with right and bottom one past the last visible
        // texel: a 30 by 20 texture with no border is {0, 0, 30, 20}.
        TexelRect visible;
        // Texels kept around the visible part on each side. In the 2x case, columns 7 to 27 widen
        // to 6 to 28, which land on x 12 to 56.
        int margin;
        TrimResult result;
        QuadBox expected;  // when trimmed
    } cases[] = {
        {"1:1, margins on every side", {10, 20, 50, 50, 0, 0, 1, 1}, 40, 30, {7, 3, 27, 24}, 0,
         TrimResult::Trimmed, {17, 23, 37, 44, 7 / 40.f, 3 / 30.f, 27 / 40.f, 24 / 30.f}},
        {"scaled 2x with a texel of margin", {0, 0, 80, 60, 0, 0, 1, 1}, 40, 30, {7, 3, 27, 24}, 1,
         TrimResult::Trimmed, {12, 4, 56, 50, 6 / 40.f, 2 / 30.f, 28 / 40.f, 25 / 30.f}},
        {"flipped across: the left edge draws the right texels", {0, 0, 40, 30, 1, 0, 0, 1}, 40, 30,
         {7, 0, 27, 30}, 0, TrimResult::Trimmed, {13, 0, 33, 30, 27 / 40.f, 0, 7 / 40.f, 1}},
        {"a sprite of an atlas, inside the visible part", {5, 5, 21, 21, 0.5f, 0, 1, 0.5f}, 32, 32,
         {0, 0, 32, 32}, 0, TrimResult::Unchanged, {}},
        {"a sprite of an atlas, past the visible part", {0, 0, 16, 16, 0.5f, 0, 1, 0.5f}, 32, 32,
         {0, 0, 20, 8}, 0, TrimResult::Trimmed, {0, 0, 4, 8, 0.5f, 0, 20 / 32.f, 8 / 32.f}},
        {"nothing visible", {0, 0, 16, 16, 0, 0, 1, 1}, 16, 16, {}, 0, TrimResult::Empty, {}},
        {"the visible texels lie outside the quad's part", {0, 0, 16, 16, 0, 0, 0.5f, 1}, 32, 16,
         {20, 0, 30, 16}, 0, TrimResult::Empty, {}},
        {"no transparent border", {0, 0, 30, 20, 0, 0, 1, 1}, 30, 20, {0, 0, 30, 20}, 0,
         TrimResult::Unchanged, {}},
        {"the margin never reaches past the texture", {0, 0, 30, 20, 0, 0, 1, 1}, 30, 20,
         {0, 0, 30, 19}, 1, TrimResult::Unchanged, {}},
        {"uv past the texture's edge: left alone", {0, 0, 64, 16, 0, 0, 2, 1}, 32, 16, {0, 0, 8, 8},
         0, TrimResult::Unchanged, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuadBox q = c.quad;
        // The quad is cut in place. A wrong result ends the whole test here, since the comparisons
        // below depend on it.
        ASSERT_EQ(TrimQuadToTexels(q, c.texW, c.texH, c.visible, c.margin), c.result);
        // For Unchanged the input itself is the expectation, so a call that reports no cut must
        // also leave the quad as it was.
        const QuadBox& want = c.result == TrimResult::Trimmed ? c.expected : c.quad;
        if (c.result == TrimResult::Empty) continue;
        EXPECT_NEAR(q.x0, want.x0, 1e-4f);
        EXPECT_NEAR(q.y0, want.y0, 1e-4f);
        EXPECT_NEAR(q.x1, want.x1, 1e-4f);
        EXPECT_NEAR(q.y1, want.y1, 1e-4f);
        EXPECT_NEAR(q.u0, want.u0, 1e-6f);
        EXPECT_NEAR(q.v0, want.v0, 1e-6f);
        EXPECT_NEAR(q.u1, want.u1, 1e-6f);
        EXPECT_NEAR(q.v1, want.v1, 1e-6f);
        // Whatever texel the cut quad still draws lands where the whole quad drew it.
        const float mid = (q.u0 + q.u1) / 2 * c.texW;
        // In the first case mid is texel 17: the whole quad puts it at 10 + 17 = 27, the cut one
        // at 17 + (17 - 7) = 27. Moving a position without its uv would pull the two apart.
        EXPECT_NEAR(XOfTexel(q, c.texW, mid), XOfTexel(c.quad, c.texW, mid), 1e-3f);
    }
}

TEST(QuadTrim, TellsOneToOneDrawsFromTheRest) {
    struct Case {
        const char* what;
        QuadBox quad;
        int texW, texH;
        // True needs as many pixels as texels, the same direction, and a start on a whole pixel
        // and a whole texel. The last case still spans 16 texels over 16 pixels and fails only
        // because 0.51 * 32 = 16.32.
        bool oneToOne;
    } cases[] = {
        {"own size on whole pixels", {12, 30, 52, 60, 0, 0, 1, 1}, 40, 30, true},
        {"an atlas part at its own size", {3, 4, 19, 20, 0.5f, 0.25f, 1, 0.75f}, 32, 32, true},
        {"on a fraction of a pixel", {12.5f, 30, 52.5f, 60, 0, 0, 1, 1}, 40, 30, false},
        {"scaled", {0, 0, 80, 60, 0, 0, 1, 1}, 40, 30, false},
        {"flipped", {0, 0, 40, 30, 1, 0, 0, 1}, 40, 30, false},
        {"a part starting inside a texel", {0, 0, 16, 16, 0.51f, 0, 1.01f, 0.5f}, 32, 32, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawsOneToOne(c.quad, c.texW, c.texH), c.oneToOne) << c.what;
}

TEST(QuadTrim, FindsTheBoxOfAnUnrotatedQuadOnly) {
    const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // Corners run lower left, upper left, upper right, lower right with y growing downwards, so
    // corner 1 gives x0, y0, u0, v0 and corner 3 the other four.
    const Vec2 box[4] = {{10, 50}, {10, 20}, {40, 20}, {40, 50}};
    QuadBox q;
    ASSERT_TRUE(AxisAlignedQuad(box, uv, &q));
    EXPECT_EQ(q.x0, 10);
    EXPECT_EQ(q.y0, 20);
    EXPECT_EQ(q.x1, 40);
    EXPECT_EQ(q.y1, 50);
    EXPECT_EQ(q.u0, 0);
    EXPECT_EQ(q.v0, 0);
    EXPECT_EQ(q.u1, 1);
    EXPECT_EQ(q.v1, 1);
    const Vec2 rotated[4] = {{10, 50}, {20, 20}, {50, 30}, {40, 60}};
    EXPECT_FALSE(AxisAlignedQuad(rotated, uv, &q));
    const Vec2 skewedUv[4] = {{0, 1}, {0.1f, 0}, {1, 0}, {1, 1}};  // u not constant on an edge
    // The positions are a proper box, so the uv alone cause the refusal: one u0 cannot hold both 0
    // and 0.1 for the left edge.
    EXPECT_FALSE(AxisAlignedQuad(box, skewedUv, &q));
}

}  // namespace
