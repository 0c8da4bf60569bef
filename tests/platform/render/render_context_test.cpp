#include "platform/render/render_context.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "platform/render/font_finder.h"
#include "platform/render/lru_cache.h"
#include "platform/render/render_target.h"

using namespace reef;

namespace {

// fontconfig keeps its configuration until told to let go.
class FontLookupEnvironment : public ::testing::Environment {
  public:
    void TearDown() override { ReleaseFontLookup(); }
};
[[maybe_unused]] auto* const g_fontEnv =
    ::testing::AddGlobalTestEnvironment(new FontLookupEnvironment);

std::shared_ptr<Texture> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    auto t = std::make_shared<Texture>();
    t->width = w, t->height = h;
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < t->pixels.size(); i += 4) {
        t->pixels[i] = r;
        t->pixels[i + 1] = g;
        t->pixels[i + 2] = b;
        t->pixels[i + 3] = a;
    }
    return t;
}

// A small offscreen canvas: 108 × 192 pixels, so one pixel is 10 canvas units.
class RenderContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target = MakeOffscreenTarget(108, 192);
        ASSERT_TRUE(target);
        auto face = FindCjkFont();
        if (face) fonts = std::make_unique<FontSet>(*face, FindCjkFont(true));
        ctx = std::make_unique<RenderContext>(target->Renderer(), fonts.get());
        ctx->BeginFrame();
    }
    // The pixel at canvas point (x, y), as 0xRRGGBB.
    uint32_t At(float x, float y) {
        ctx->EndFrame();
        Vec2 p = ctx->Viewport().ToOutput({x, y});
        SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
        uint8_t px[4];
        SDL_RenderReadPixels(target->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return px[0] << 16 | px[1] << 8 | px[2];
    }
    static void Rect(Vec2 c[4], float x0, float y0, float x1, float y1) {
        c[0] = {x0, y0}, c[1] = {x0, y1}, c[2] = {x1, y1}, c[3] = {x1, y0};
    }

    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<RenderContext> ctx;
};

TEST_F(RenderContextTest, CanvasIsYUpAndFitsTheOutput) {
    EXPECT_FLOAT_EQ(ctx->Viewport().scale, 0.1f);
    auto tex = Solid(4, 4, 255, 0, 0);
    Vec2 c[4];
    Rect(c, 0, 0, 540, 960);  // the lower left quarter
    ctx->DrawQuad(tex.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    EXPECT_EQ(At(200, 200), 0xFF0000u);
    EXPECT_EQ(At(200, 1500), 0x000000u);
    EXPECT_EQ(At(800, 200), 0x000000u);
}

TEST_F(RenderContextTest, LetterboxKeepsTheCanvasShapeInAWideOutput) {
    auto wide = MakeOffscreenTarget(400, 192);
    RenderContext c2(wide->Renderer(), nullptr);
    c2.BeginFrame();
    const CanvasViewport& v = c2.Viewport();
    EXPECT_FLOAT_EQ(v.scale, 0.1f);
    EXPECT_FLOAT_EQ(v.offsetX, (400 - 108) / 2.0f);
    Vec2 back = v.ToCanvas(v.ToOutput({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
}

TEST_F(RenderContextTest, VariantsAndTintsChangeTheDrawnColour) {
    auto tex = Solid(2, 2, 255, 0, 0);
    Vec2 c[4];
    Rect(c, 0, 0, 300, 300);
    ctx->DrawQuad(tex.get(), TextureVariant::Grey, c, 0, 0, 1, 1, Color::White());
    Rect(c, 400, 0, 700, 300);
    ctx->DrawQuad(tex.get(), TextureVariant::White, c, 0, 0, 1, 1, Color(0, 0, 1));
    Rect(c, 800, 0, 1080, 300);
    ctx->DrawQuad(tex.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(At(150, 150), 0x4D4D4Du) << "grey is the red's luminance";
    EXPECT_EQ(At(550, 150), 0x0000FFu) << "the white silhouette takes the tint";
    EXPECT_NEAR(static_cast<int>(At(900, 150) >> 16), 128, 2) << "half alpha over black";
    EXPECT_EQ(ctx->TextureCacheSize(), 3u);
}

TEST_F(RenderContextTest, ClipsIntersectAndPop) {
    auto tex = Solid(2, 2, 0, 255, 0);
    Vec2 full[4];
    Rect(full, 0, 0, 1080, 1920);
    ctx->PushClip({0, 0, 500, 500});
    ctx->PushClip({300, 300, 900, 900});
    ctx->DrawQuad(tex.get(), TextureVariant::Normal, full, 0, 0, 1, 1, Color::White());
    ctx->PopClip();
    ctx->PopClip();
    EXPECT_EQ(At(400, 400), 0x00FF00u);
    EXPECT_EQ(At(200, 200), 0u);
    EXPECT_EQ(At(600, 600), 0u);
}

TEST_F(RenderContextTest, TextIsRasterisedOncePerDistinctLabel) {
    if (!fonts) GTEST_SKIP() << "no CJK font installed";
    Vec2 c[4];
    Rect(c, 0, 1000, 1080, 1400);
    for (int frame = 0; frame < 3; ++frame) {
        ctx->BeginFrame();
        ctx->DrawText("金币 3000", 120, false, false, 1, false, TextAlignH::Center,
                      TextAlignV::Middle, c, {1080, 400}, Color::White());
        ctx->DrawText("<color=#FF0000>红</color>包", 120, false, false, 1, false, TextAlignH::Left,
                      TextAlignV::Top, c, {1080, 400}, Color::White());
        EXPECT_EQ(ctx->Stats().textRasters, frame == 0 ? 2 : 0) << "frame " << frame;
        ctx->EndFrame();
    }
    EXPECT_EQ(ctx->TextCacheSize(), 2u);
    ctx->DrawText("金币 3001", 120, false, false, 1, false, TextAlignH::Center, TextAlignV::Middle,
                  c, {1080, 400}, Color::White());
    EXPECT_EQ(ctx->Stats().textRasters, 1);
}

// 8 × 8 texels, each of its own colour: red = 30 × column, green = 30 × row.
std::shared_ptr<Texture> Numbered() {
    auto t = Solid(8, 8, 0, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            t->pixels[(y * 8 + x) * 4] = static_cast<uint8_t>(x * 30);
            t->pixels[(y * 8 + x) * 4 + 1] = static_cast<uint8_t>(y * 30);
        }
    return t;
}

// A 1:1 sprite reaching past the output's edge or a clip keeps every texel in its place and
// loses exactly the pixels outside (at 0.1 pixels per unit, 80 units are the 8 texels).
TEST_F(RenderContextTest, UnscaledSpritesCutByTheEdgeOrAClipKeepTheirTexels) {
    struct Case {
        const char* what;
        float x0;                 // left edge in canvas units
        float clipX0;             // clip's left edge (0: no clip)
        int firstPx, firstTexel;  // first drawn output column and its texel column
    };
    const Case cases[] = {
        {"past the left edge", -30, 0, 0, 3},
        {"inside", 200, 0, 20, 0},
        {"cut by a clip", 200, 250, 25, 5},
        {"past the edge and a clip", -30, 20, 2, 5},
    };
    auto tex = Numbered();
    for (const Case& c : cases) {
        ctx->BeginFrame();
        if (c.clipX0 > 0) ctx->PushClip({c.clipX0, 0, 1080, 1920});
        Vec2 q[4];
        Rect(q, c.x0, 1000, c.x0 + 80, 1080);  // output rows 84 … 91
        ctx->DrawQuad(tex.get(), TextureVariant::Normal, q, 0, 0, 1, 1, Color::White());
        if (c.clipX0 > 0) ctx->PopClip();
        ctx->EndFrame();
        auto px = [&](int x, int y) {
            SDL_Rect r{x, y, 1, 1};
            uint8_t p[4];
            SDL_RenderReadPixels(target->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4);
            return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        };
        const int last = static_cast<int>(c.x0 / 10) + 7;
        for (int x = std::max(0, c.firstPx - 1); x <= last + 1; ++x) {
            uint32_t want = x < c.firstPx || x > last
                                ? 0u
                                : static_cast<uint32_t>((c.firstTexel + x - c.firstPx) * 30) << 16 |
                                      2 * 30 << 8;
            EXPECT_EQ(px(x, 86), want) << c.what << ", column " << x;
        }
        EXPECT_EQ(px(c.firstPx, 84), static_cast<uint32_t>(c.firstTexel * 30) << 16) << c.what;
        EXPECT_EQ(px(c.firstPx, 92), 0u) << c.what << ": nothing below the sprite";
    }
}

// Triangles drawn straight into the software surface must be exactly SDL's own pixels:
// turned sprites of every angle and both windings, tinted and translucent, over a textured
// background, cut by the output's edge and by a clip.
TEST(DirectTriangles, DrawExactlyWhatSdlDraws) {
    auto tex = Numbered();
    for (size_t i = 3; i < tex->pixels.size(); i += 4)  // alpha of every kind, 0 and 255 too
        tex->pixels[i] = static_cast<uint8_t>((i / 4 * 37) % 256);
    auto back = Solid(3, 3, 40, 90, 200, 255);
    back->pixels[4 * 4] = 250;  // a texel of another colour in the middle
    std::vector<uint8_t> frames[2];
    int direct[2] = {0, 0};
    for (int d = 0; d < 2; ++d) {
        auto target = MakeOffscreenTarget(216, 384);  // 0.2 pixels per canvas unit
        ASSERT_TRUE(target);
        RenderContext ctx(target->Renderer(), nullptr);
        ctx.SetDirectTriangles(d == 1);
        ctx.BeginFrame();
        Vec2 full[4] = {{0, 0}, {0, 1920}, {1080, 1920}, {1080, 0}};
        ctx.DrawQuad(back.get(), TextureVariant::Normal, full, 0, 0, 1, 1, Color::White());
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-100, 1180), size(20, 900), angle(0, 6.2832f),
            unit(0, 1);
        for (int i = 0; i < 200; ++i) {
            if (i == 100) ctx.PushClip({150, 300, 700, 1500});
            Vec2 c{pos(rng), pos(rng) * 1.7f};
            float h = size(rng) / 2, a = angle(rng), cs = std::cos(a) * h, sn = std::sin(a) * h;
            Vec2 q[4] = {c + Vec2{-cs + sn, -sn - cs}, c + Vec2{-cs - sn, -sn + cs},
                         c + Vec2{cs - sn, sn + cs}, c + Vec2{cs + sn, sn - cs}};
            if (i % 3 == 0) std::swap(q[1], q[3]);  // the other winding
            Color tint =
                i % 4 == 0 ? Color::White() : Color(unit(rng), unit(rng), unit(rng), unit(rng));
            ctx.DrawQuad(tex.get(), i % 5 == 0 ? TextureVariant::Grey : TextureVariant::Normal, q,
                         0, 0, 1, 1, tint);
        }
        ctx.PopClip();
        ctx.EndFrame();
        direct[d] = ctx.Stats().directTriangles;
        frames[d].resize(216 * 384 * 4);
        SDL_RenderReadPixels(target->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             frames[d].data(), 216 * 4);
    }
    EXPECT_EQ(direct[0], 0);
    EXPECT_GT(direct[1], 300) << "the turned sprites went through SDL";
    int first = -1, count = 0;
    for (size_t i = 0; i < frames[0].size(); ++i)
        if (frames[0][i] != frames[1][i]) {
            if (first < 0) first = static_cast<int>(i / 4);
            ++count;
        }
    EXPECT_EQ(count, 0) << "first different pixel at " << first % 216 << ", " << first / 216;
}

TEST(LruCacheTest, EvictsTheLeastRecentlyUsedBeyondTheBudget) {
    std::vector<int> evicted;
    LruCache<int, int> cache(3, [&](int& v) { evicted.push_back(v); });
    cache.Put(1, 10, 1);
    cache.Put(2, 20, 1);
    cache.Put(3, 30, 1);
    ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recent
    cache.Put(4, 40, 1);
    EXPECT_EQ(evicted, std::vector<int>{20});
    EXPECT_EQ(cache.Find(2), nullptr);
    cache.Put(5, 50, 10);  // larger than the budget: everything else goes, it stays
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Find(5), 50);
    cache.Put(5, 51, 1);  // replacing evicts the old value
    EXPECT_EQ(evicted.back(), 50);
}

TEST(FontFinder, FindsAChineseFontOrSaysWhatToInstall) {
    std::string error;
    auto face = FindCjkFont(false, &error);
    if (face) {
        EXPECT_FALSE(face->file.empty());
        EXPECT_TRUE(face->family == kCjkFamilies[0] || face->family == kCjkFamilies[1]);
    } else {
        EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos);
    }
}

}  // namespace
