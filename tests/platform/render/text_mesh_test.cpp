/*
 * Renders a text mesh to an offscreen target and judges it by the pixels that light up. The
 * fixture installs font metrics for layout and gives the same fonts to the render context; a test
 * changes the mesh, its renderer or its node, calls Draw, and measures the result with LitPixels,
 * which turns pixels back into canvas units. Tolerances are therefore in canvas units, two to a
 * pixel. One test looks at the size of the context's text cache instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/fx/renderers/text_mesh.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/font_finder.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_metrics.h"

using namespace reef;

namespace {

// Text meshes in the world, drawn headless on black at half a pixel per canvas unit.
class TextMeshDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target = MakeOffscreenTarget(540, 960);
        ASSERT_TRUE(target);
        auto face = FindCjkFont();
        if (!face) GTEST_SKIP() << "no CJK font installed";
        fonts = std::make_unique<FontSet>(*face, FindCjkFont(true));
        // Layout measures with the same font set that draws the glyphs, so the bounds a mesh
        // reports can be held against its pixels.
        InstallTextMetrics(*fonts);
        ctx = std::make_unique<RenderContext>(target->Renderer(), fonts.get());
        engine.CreateScene("textmesh");
        node = Node::Create("sign");
        node->SetLocalPosition(kOrigin);
        mesh = node->AddComponent<TextMesh>();
        renderer = node->AddComponent<MeshRenderer>();
        mesh->SetText("HI");
        mesh->SetFontSize(100);
    }
    // Runs before the fixture's members are destroyed, so the metrics are gone before the fonts
    // they were installed from. It also runs when SetUp skipped the test.
    void TearDown() override { ClearTextMetrics(); }

    void Draw() {
        engine.Step(1 / 60.0);
        CanvasRenderer(*ctx).DrawFrame(engine);
    }
    // The canvas rectangle of the pixels brighter than the black backdrop, and their colour
    // at the brightest; an empty rectangle when nothing is lit.
    struct Lit {
        Rect box;
        uint32_t brightest = 0;
        int count = 0;
    };
    // The rows count from the top of the target and toRow is not included, so a test can look at
    // one part of the picture alone.
    Lit LitPixels(int fromRow = 0, int toRow = 960) {
        const std::vector<uint8_t> px = target->ReadPixels();
        int x0 = 540, y0 = 960, x1 = -1, y1 = -1, best = 0;
        Lit lit;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < 540; ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * 540 + x) * 4];  // B G R A
                const int v = std::max({p[0], p[1], p[2]});
                // Dim pixels, such as the soft edges of glyphs, are left out; the box can be
                // slightly smaller than the ink.
                if (v < 100) continue;
                ++lit.count;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                if (v > best) {
                    best = v;
                    lit.brightest = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
                }
            }
        if (x1 < 0) return lit;
        // Rows grow downwards but canvas y grows upwards, so the lowest lit row gives the box's
        // lower edge. The + 1 takes in the whole last pixel: 20 lit rows make a height of 40
        // units, not 38.
        const Vec2 a = ctx->Viewport().ToCanvas({static_cast<float>(x0), static_cast<float>(y1 + 1)});
        const Vec2 b = ctx->Viewport().ToCanvas({static_cast<float>(x1 + 1), static_cast<float>(y0)});
        lit.box = {a.x, a.y, b.x - a.x, b.y - a.y};
        return lit;
    }

    // The middle of the canvas, which is pixel 270, 480 of the target, so text has room on every
    // side of it.
    static constexpr Vec3 kOrigin{540, 960, 0};
    Engine engine;
    std::unique_ptr<RenderTarget> target;
    // Declared before the context, which holds a pointer to it, so that it is destroyed after the
    // context.
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<RenderContext> ctx;
    Node* node = nullptr;
    TextMesh* mesh = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(TextMeshDrawTest, AnchorPutsThatPointOfTheTextAtTheOrigin) {
    // For each anchor: where the lit glyphs lie against the origin, horizontally (−1 left of
    // it, 0 across it, 1 right of it) and vertically (−1 below, 0 across, 1 above).
    struct Case {
        TextAnchor anchor;
        int h, v;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 1, -1},   {TextAnchor::UpperCenter, 0, -1},
        {TextAnchor::UpperRight, -1, -1}, {TextAnchor::MiddleLeft, 1, 0},
        {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, -1, 0},
        {TextAnchor::LowerLeft, 1, 1},    {TextAnchor::LowerCenter, 0, 1},
        {TextAnchor::LowerRight, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        mesh->SetAnchor(c.anchor);
        Draw();
        const Lit lit = LitPixels();
        ASSERT_GT(lit.count, 50) << "the text is drawn";
        const Rect& b = lit.box;
        // The 4 units of slack are two pixels. Against an origin at 540, a box from 538 to 620
        // counts as right of it (1), and one from 500 to 580 as across it (0).
        auto side = [](float lo, float hi, float at) { return hi <= at + 4 ? -1 : lo >= at - 4 ? 1 : 0; };
        EXPECT_EQ(side(b.x, b.x + b.width, kOrigin.x), c.h) << b.x << " … " << b.x + b.width;
        EXPECT_EQ(side(b.y, b.y + b.height, kOrigin.y), c.v) << b.y << " … " << b.y + b.height;
        // The glyphs lie inside the block the mesh reports (a couple of pixels of slack).
        const Rect bounds = mesh->Bounds();
        // Bounds are relative to the node, so its position is added before comparing; the node has
        // no scale or rotation here.
        EXPECT_GE(b.x, kOrigin.x + bounds.x - 4);
        EXPECT_LE(b.x + b.width, kOrigin.x + bounds.x + bounds.width + 4);
        EXPECT_GE(b.y, kOrigin.y + bounds.y - 4);
        EXPECT_LE(b.y + b.height, kOrigin.y + bounds.y + bounds.height + 4);
    }
}

TEST_F(TextMeshDrawTest, DrawnByAnEnabledRendererInItsColours) {
    mesh->SetAnchor(TextAnchor::MiddleCenter);
    mesh->SetColor(Color(1, 0, 0, 1));
    Draw();
    EXPECT_EQ(LitPixels().brightest, 0xFF0000u) << "the mesh's colour";

    auto material = std::make_shared<Material>();
    // The two colours multiply: red at half alpha over black leaves about 128 of 255. That is
    // still above the threshold of 100 in LitPixels; a much fainter alpha would count as nothing
    // lit.
    material->color = Color(1, 1, 1, 0.5f);
    renderer->sharedMaterial = material;
    Draw();
    const uint32_t half = LitPixels().brightest;
    EXPECT_NEAR(static_cast<int>(half >> 16), 128, 3) << "the material's colour over it";
    EXPECT_EQ(half & 0xFFFF, 0u);

    renderer->SetEnabled(false);
    Draw();
    EXPECT_EQ(LitPixels().count, 0) << "no renderer, no text";
    // Each switch is turned back on before the next one is tried, so every zero count has a single
    // cause.
    renderer->SetEnabled(true);
    node->SetActive(false);
    Draw();
    EXPECT_EQ(LitPixels().count, 0) << "an inactive node draws nothing";
    node->SetActive(true);
    mesh->SetText("");
    Draw();
    EXPECT_EQ(LitPixels().count, 0);
}

TEST_F(TextMeshDrawTest, CharacterSizeAndNodeScaleSizeTheGlyphs) {
    mesh->SetAnchor(TextAnchor::MiddleCenter);
    Draw();
    const float full = LitPixels().box.height;
    ASSERT_GT(full, 40);
    mesh->SetCharacterSize(0.5f);
    Draw();
    // The 6 units allow for three pixels of rounding, as glyphs are drawn at whole pixels.
    EXPECT_NEAR(LitPixels().box.height, full / 2, 6);
    node->SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_NEAR(LitPixels().box.height, full, 6) << "scaled back up by its node";
    // Bounds takes in the character size of 0.5 but not the node's scale of 2, so twice its height
    // is the height of the typeset block.
    EXPECT_NEAR(mesh->Bounds().height * 2, mesh->Typeset().size.y, 0.01f);
}

TEST_F(TextMeshDrawTest, AlignmentLinesUpTheLinesOfABlock) {
    // A wide first line and a short second one: the second sits at the block's left edge,
    // its middle or its right edge.
    mesh->SetText("HHHHHH\nI");
    // With this anchor the two lines meet near the origin, which is what lets the second be
    // measured alone by its rows.
    mesh->SetAnchor(TextAnchor::MiddleCenter);
    struct Case {
        TextAlignment alignment;
        int where;  // −1 left, 0 centre, 1 right
    };
    for (const Case& c : {Case{TextAlignment::Left, -1}, Case{TextAlignment::Center, 0},
                          Case{TextAlignment::Right, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        mesh->SetAlignment(c.alignment);
        Draw();
        const int mid = static_cast<int>(ctx->Viewport().ToOutput({kOrigin.x, kOrigin.y}).y);
        const Rect block = LitPixels().box;
        // Starts two rows further down to keep the first line's lowest pixels out; mid is row 480,
        // so rows 482 to 959 are read.
        const Rect second = LitPixels(mid + 2, 960).box;  // rows below the origin
        ASSERT_GT(second.width, 0);
        const float centre = second.x + second.width / 2, blockCentre = block.x + block.width / 2;
        if (c.where < 0) {
            EXPECT_LT(second.x - block.x, 20);
        } else if (c.where == 0) {
            EXPECT_NEAR(centre, blockCentre, 10);
        } else {
            EXPECT_LT(block.x + block.width - (second.x + second.width), 20);
        }
    }
}

TEST_F(TextMeshDrawTest, UnchangedTextIsRasterisedOnce) {
    Draw();
    // Taken after the first frame, so it already includes the texture for "HI"; the checks below
    // are relative to it.
    const size_t cached = ctx->TextCacheSize();
    for (int i = 0; i < 5; ++i) {
        node->SetLocalPosition(kOrigin + Vec3(static_cast<float>(i * 10), 0, 0));
        Draw();
    }
    EXPECT_EQ(ctx->TextCacheSize(), cached) << "moving the mesh reuses its texture";
    mesh->SetText("HO");
    Draw();
    // Exactly one more: the new text gets its own entry, and the old one is still held.
    EXPECT_EQ(ctx->TextCacheSize(), cached + 1);
}

}  // namespace
