#include "platform/render/render_context.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/render/font_finder.h"
#include "platform/render/lru_cache.h"
#include "platform/render/render_target.h"
#include "platform/services/temp_dir.h"

using namespace reef;

namespace {

// fontconfig keeps its configuration until told to let go.
class FontLookupEnvironment : public ::testing::Environment {
  public:
    // Runs once, after the last test of the program, so no test can still need the lookup.
    void TearDown() override { ReleaseFontLookup(); }
};
// googletest takes ownership of the environment and deletes it, so this pointer must not be
// deleted here.
[[maybe_unused]] auto* const g_fontEnv =
    ::testing::AddGlobalTestEnvironment(new FontLookupEnvironment);

// The pixels are RGBA bytes, row after row with no padding, and are in memory from the start, so
// such a texture never needs a file to be decoded.
std::shared_ptr<Texture> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    auto t = std::make_shared<Texture>();
    t->width = w, t->height = h;
    // The cast comes first so that the product is worked out in size_t and not in int.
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
    // A failed assertion here makes googletest skip the test body, so tests can use `target` and
    // `ctx` unchecked. `fonts` stays null on a machine without a CJK font, and tests that draw
    // text must check it.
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
        // Drawing may still be pending until the frame is ended. Tests call At several times in a
        // row, so ending a frame that has already ended has to be harmless.
        ctx->EndFrame();
        // The y axis turns over here: canvas (200, 200) is output pixel (20, 172), since 192 - 20
        // = 172.
        Vec2 p = ctx->Viewport().ToOutput({x, y});
        SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
        uint8_t px[4];
        SDL_RenderReadPixels(target->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return px[0] << 16 | px[1] << 8 | px[2];
    }
    // Corners go lower left, upper left, upper right, lower right. With texture coordinates 0, 0,
    // 1, 1 the image's first row then lies along the upper edge.
    static void Rect(Vec2 c[4], float x0, float y0, float x1, float y1) {
        c[0] = {x0, y0}, c[1] = {x0, y1}, c[2] = {x1, y1}, c[3] = {x1, y0};
    }

    // The order of these members matters: they are destroyed from last to first, and `ctx` holds
    // plain pointers to the renderer of `target` and to `fonts`, so it has to go first.
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<RenderContext> ctx;
};

// The quad covers output columns 0 to 53 and the lower 96 rows. One point is taken inside it, one
// above and one to the right, so a flipped y axis or a wrong scale shows up.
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

// The height decides the scale: 192 / 1920 = 0.1, while the width alone would allow 400 / 1080.
// The canvas is then 108 pixels wide, which leaves 146 on either side.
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

// The three quads lie side by side with gaps between them, so each can be read without its
// neighbours. One texture drawn in three variants makes three cache entries.
TEST_F(RenderContextTest, VariantsAndTintsChangeTheDrawnColour) {
    auto tex = Solid(2, 2, 255, 0, 0);
    Vec2 c[4];
    Rect(c, 0, 0, 300, 300);
    ctx->DrawQuad(tex.get(), TextureVariant::Grey, c, 0, 0, 1, 1, Color::White());
    Rect(c, 400, 0, 700, 300);
    ctx->DrawQuad(tex.get(), TextureVariant::White, c, 0, 0, 1, 1, Color(0, 0, 1));
    Rect(c, 800, 0, 1080, 300);
    ctx->DrawQuad(tex.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color(1, 1, 1, 0.5f));
    // 0x4D is 77, about 0.3 of 255, which is the usual weight of red in luminance.
    EXPECT_EQ(At(150, 150), 0x4D4D4Du) << "grey is the red's luminance";
    EXPECT_EQ(At(550, 150), 0x0000FFu) << "the white silhouette takes the tint";
    // 255 × 0.5 is 127.5, and the tolerance of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(At(900, 150) >> 16), 128, 2) << "half alpha over black";
    EXPECT_EQ(ctx->TextureCacheSize(), 3u);
}

// An image file whose rows are stripes of the given colours (0xRRGGBB), `rowsEach` rows each.
std::shared_ptr<Texture> StripedFile(const std::string& file, int w, int rowsEach,
                                     std::initializer_list<uint32_t> colours) {
    const int h = rowsEach * static_cast<int>(colours.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    int y = 0;
    for (uint32_t c : colours) {
        SDL_Rect band{0, y, w, rowsEach};
        // The shifts bind tighter than the &, so each argument is one byte of the colour.
        SDL_FillRect(s, &band, SDL_MapRGBA(s->format, c >> 16 & 255, c >> 8 & 255, c & 255, 255));
        y += rowsEach;
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    // Opening does not decode, so the file must stay on disk until the first draw or decode.
    // Callers keep their TempDir alive for that long.
    return OpenImageFile(file, "striped");
}

// Follows one file through two uploads, a drop and a new upload. The file has to be readable
// throughout, because its pixels are freed after each frame that uploaded them.
TEST_F(RenderContextTest, UploadsLetAFilesPixelsGoAndScenesDropWhatTheyNoLongerDraw) {
    reef::testing::TempDir dir;
    auto tex = StripedFile(dir / "red.png", 2, 2, {0xFF0000});
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->Decoded()) << "not decoded before it is drawn";
    Vec2 c[4];
    Rect(c, 0, 0, 500, 500);
    ctx->DrawQuad(tex.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    EXPECT_EQ(At(200, 200), 0xFF0000u);
    // This holds only after At above, which ended the frame. Before that the pixels are still in
    // memory.
    EXPECT_FALSE(tex->Decoded()) << "the upload holds the pixels";
    EXPECT_EQ(ctx->Stats().textureUploads, 1);

    // A variant first asked for later decodes the file again.
    Rect(c, 600, 0, 1000, 500);
    ctx->DrawQuad(tex.get(), TextureVariant::Grey, c, 0, 0, 1, 1, Color::White());
    EXPECT_EQ(At(800, 200), 0x4D4D4Du);
    EXPECT_EQ(ctx->TextureCacheSize(), 2u);

    // A frame that draws only the grey one: the normal upload goes, the grey stays.
    ctx->BeginFrame();
    ctx->DrawQuad(tex.get(), TextureVariant::Grey, c, 0, 0, 1, 1, Color::White());
    // Has to come after the frame's draws, since whatever has not been drawn by then is dropped.
    ctx->DropUploadsNotDrawn();
    EXPECT_EQ(ctx->TextureCacheSize(), 1u);
    // Drawn again, it is made again from the file, the same.
    ctx->BeginFrame();
    Rect(c, 0, 0, 500, 500);
    ctx->DrawQuad(tex.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    EXPECT_EQ(At(200, 200), 0xFF0000u);
    // The third upload of this test, but the first since BeginFrame, which set the counter back to
    // zero.
    EXPECT_EQ(ctx->Stats().textureUploads, 1);
    EXPECT_EQ(ctx->TextureCacheSize(), 2u);
}

// Pixels are kept to the end of the frame and not just to the first upload, so a second variant
// costs no second decode.
TEST_F(RenderContextTest, TwoVariantsOfAnImageInOneFrameDecodeItOnce) {
    reef::testing::TempDir dir;
    auto tex = StripedFile(dir / "red.png", 2, 2, {0xFF0000});
    ASSERT_TRUE(tex);
    Vec2 c[4];
    Rect(c, 0, 0, 500, 500);
    ctx->DrawQuad(tex.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    // Must be checked before the first At, which would end the frame and free the pixels.
    EXPECT_TRUE(tex->Decoded()) << "the pixels stay until the frame ends";
    // Gone from the disk: the grey variant can only come from the pixels already decoded.
    std::filesystem::remove(dir / "red.png");
    Rect(c, 600, 0, 1000, 500);
    ctx->DrawQuad(tex.get(), TextureVariant::Grey, c, 0, 0, 1, 1, Color::White());
    EXPECT_EQ(ctx->Stats().textureUploads, 2);
    EXPECT_EQ(At(200, 200), 0xFF0000u);
    EXPECT_EQ(At(800, 200), 0x4D4D4Du);
    EXPECT_FALSE(tex->Decoded()) << "freed with the frame's end";
}

// While a list is set, DrawQuad only notes textures that have neither an upload of the wanted
// variant nor pixels in memory. The three textures here are one of each kind: red needs decoding,
// blue is uploaded, and `made` has its pixels.
TEST_F(RenderContextTest, CollectingListsWhatANewFrameMustDecodeAndDrawsNothing) {
    reef::testing::TempDir dir;
    auto red = StripedFile(dir / "red.png", 2, 2, {0xFF0000});
    auto blue = StripedFile(dir / "blue.png", 2, 2, {0x0000FF});
    auto made = Solid(2, 2, 0, 255, 0);  // pixels made in code: nothing to decode
    Vec2 c[4];
    Rect(c, 0, 0, 500, 500);
    ctx->DrawQuad(blue.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    ctx->EndFrame();  // blue is uploaded now

    std::vector<const Texture*> wanted;
    ctx->BeginFrame();
    ctx->CollectUndecoded(&wanted);
    for (const Texture* t : {red.get(), blue.get(), made.get(), red.get()})
        ctx->DrawQuad(t, TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    Vec2 box[4];
    Rect(box, 0, 0, 1000, 200);
    if (fonts) ctx->DrawText("鱼", 40, false, false, 1, false, TextAlignH::Left, TextAlignV::Top, box, {1000, 200}, Color::White());
    // Null ends the collecting, and later draws are real again.
    ctx->CollectUndecoded(nullptr);
    // Red was drawn twice and is listed twice: the list is not freed of duplicates, so
    // DecodeTextures has to cope with them.
    EXPECT_EQ(wanted, (std::vector<const Texture*>{red.get(), red.get()}));
    EXPECT_EQ(ctx->Stats().textRasters, 0);
    EXPECT_EQ(ctx->Stats().textureUploads, 0);
    // Blue covered this point in the frame before, so black also shows that the new frame started
    // out cleared.
    EXPECT_EQ(At(200, 200), 0u) << "nothing drawn while collecting";

    DecodeTextures(wanted);
    EXPECT_TRUE(red->Decoded());
    ctx->BeginFrame();
    ctx->DrawQuad(red.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    EXPECT_EQ(At(200, 200), 0xFF0000u);
}

// The same collecting pass, but each texture goes to a decoder that may start at once, while the
// pass is still running. Nothing may be uploaded during the pass.
TEST_F(RenderContextTest, CollectingIntoADecoderHandsEachImageInOnceAsItIsMet) {
    reef::testing::TempDir dir;
    std::vector<std::shared_ptr<Texture>> images;
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    for (uint32_t k = 0; k < 6; ++k)
        images.push_back(StripedFile(dir / ("c" + std::to_string(k) + ".png"), 2, 2, {colours[k]}));
    auto made = Solid(2, 2, 0, 255, 0);
    Vec2 c[4];
    Rect(c, 0, 0, 500, 500);
    // Ending this frame frees the pixels of image 5 again, so its grey variant makes it undecoded
    // for the pass below, although its normal one is cached.
    ctx->DrawQuad(images[5].get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    ctx->EndFrame();  // the last one's normal upload is there; its grey one needs the pixels

    {
        ImageDecoder decoder;
        ctx->BeginFrame();
        ctx->CollectUndecodedInto(&decoder);
        // Each image met several times and in two variants, as a scene's atlas is; the
        // helpers decode the first ones while the pass goes on.
        for (int round = 0; round < 3; ++round)
            for (auto& t : images)
                for (auto v : {TextureVariant::Normal, TextureVariant::Grey})
                    ctx->DrawQuad(t.get(), v, c, 0, 0, 1, 1, Color::White());
        ctx->DrawQuad(made.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
        ctx->EndFrame();
        // The context holds a plain pointer to the decoder, so it is cleared before the decoder
        // goes out of scope.
        ctx->CollectUndecodedInto(nullptr);
        EXPECT_EQ(ctx->Stats().textureUploads, 0);
        // The pixels may be looked at only after this, because helpers can still be decoding until
        // it returns.
        decoder.Finish();
    }
    for (uint32_t k = 0; k < 6; ++k) {
        ASSERT_TRUE(images[k]->Decoded()) << k << ": its grey variant is not uploaded yet";
        const uint8_t* p = images[k]->Pixel(1, 1);
        EXPECT_EQ(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), colours[k]) << k;
    }
    ctx->BeginFrame();
    ctx->DrawQuad(images[2].get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    EXPECT_EQ(At(200, 200), 0x0000FFu);
}

// DecodeTextures takes a mixed list: files to decode, one that fails, one already in memory, a
// null and a duplicate. None of these may keep the good files from being decoded.
TEST(DecodeTextures, DecodesTogetherWhatIsNotInMemoryAndLeavesFailuresToBeToldLater) {
    reef::testing::TempDir dir;
    std::vector<std::shared_ptr<Texture>> good;
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    for (uint32_t k = 0; k < 6; ++k)
        good.push_back(StripedFile(dir / ("c" + std::to_string(k) + ".png"), 3, 2, {colours[k]}));
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. The start is enough for OpenImageFile to succeed, and the failure comes only when the
    // pixels are wanted.
    dir.Write("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x02xx", 26));
    auto cut = OpenImageFile(dir / "cut.png", "cut");
    ASSERT_TRUE(cut);
    Texture made;
    made.width = made.height = 1;
    made.pixels = {9, 9, 9, 9};
    std::vector<const Texture*> all = {cut.get(), &made, nullptr};
    for (auto& t : good) all.push_back(t.get());
    all.push_back(good[0].get());  // listed twice
    DecodeTextures(all);
    for (uint32_t k = 0; k < 6; ++k) {
        ASSERT_TRUE(good[k]->Decoded()) << k;
        const uint8_t* p = good[k]->Pixel(2, 1);
        EXPECT_EQ(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), colours[k]) << k;
    }
    EXPECT_EQ(made.pixels, (std::vector<uint8_t>{9, 9, 9, 9}));
    EXPECT_FALSE(cut->Decoded());
    // Capturing starts after DecodeTextures has returned, so the warning found below can only come
    // from the call to Pixels, which tries the file again and returns nothing.
    LogCapture log;
    EXPECT_TRUE(cut->Pixels().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cut.png")) << "told on the main thread";
}

// The image has 15 rows, so bands of four begin at rows 0, 4, 8 and 12 and the last has three.
// Stripes change at rows 3, 6, 9 and 12, so a band sent to the wrong row, or read from the wrong
// place, gives some stripe a wrong colour.
TEST(TextureUpload, ALargeImageIsSentInBandsOfRowsInOrder) {
    // A software renderer on a surface of its own: not one whose pixels the context may
    // write, so uploads go through SDL_UpdateTexture, a band of rows at a time.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    ASSERT_TRUE(r);
    reef::testing::TempDir dir;
    // 16384 pixels wide: 64 KiB a row, so four rows a band; five stripes of three rows
    // each cross band edges.
    auto tex = StripedFile(dir / "wide.png", 16384, 3,
                           {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF});
    ASSERT_TRUE(tex);
    {
        // The inner block destroys the context, with the uploads it made on this renderer, before
        // the renderer itself is destroyed.
        RenderContext ctx(r, nullptr);
        ctx.BeginFrame();
        // The whole height, one column of the texture, over the whole canvas.
        const Vec2 c[4] = {{0, 0}, {0, 1920}, {1080, 1920}, {1080, 0}};
        // The range is one texel wide, column 8192 of 16384, so the huge width is not squeezed
        // into the small output.
        ctx.DrawQuad(tex.get(), TextureVariant::Normal, c, 0.5f, 0, 0.5f + 1.0f / 16384, 1,
                     Color::White());
        ctx.EndFrame();
        const uint32_t expected[5] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
        for (int k = 0; k < 5; ++k) {
            // Takes the middle of each stripe from the top down. For k = 0 that is canvas y 1920 -
            // 192 = 1728, about output row 10 of 100, and each further stripe is 20 rows lower,
            // well away from the edges between stripes.
            Vec2 p = ctx.Viewport().ToOutput({540, 1920 - (k + 0.5f) * 1920 / 5});
            SDL_Rect px{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
            uint8_t rgba[4];
            SDL_RenderReadPixels(r, &px, SDL_PIXELFORMAT_RGBA32, rgba, 4);
            EXPECT_EQ(static_cast<uint32_t>(rgba[0] << 16 | rgba[1] << 8 | rgba[2]), expected[k])
                << "stripe " << k;
        }
    }
    SDL_DestroyRenderer(r);
    // The renderer draws into this surface, so the surface is freed after it.
    SDL_FreeSurface(out);
}

// Only the overlap of both clips, from 300 to 500 on each axis, may be painted. The point at 200
// lies in the first clip only and the one at 600 in the second only, so a clip that replaced the
// other would fail one of the checks.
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
        // Both labels are made in the first frame and come from the cache in the next two.
        EXPECT_EQ(ctx->Stats().textRasters, frame == 0 ? 2 : 0) << "frame " << frame;
        ctx->EndFrame();
    }
    EXPECT_EQ(ctx->TextCacheSize(), 2u);
    // One digit differs, which makes it another label. No frame was begun since the loop, but its
    // last frame counted 0, so this one raster gives 1.
    ctx->DrawText("金币 3001", 120, false, false, 1, false, TextAlignH::Center, TextAlignV::Middle,
                  c, {1080, 400}, Color::White());
    EXPECT_EQ(ctx->Stats().textRasters, 1);
}

// 8 × 8 texels, each of its own colour: red = 30 × column, green = 30 × row.
std::shared_ptr<Texture> Numbered() {
    // The largest value is 7 × 30 = 210, which fits a byte. A pixel read back therefore tells
    // which column and row of the texture it came from.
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
    // In the last case the sprite starts at output column -3 and the clip at column 2, so the
    // first visible texel is 2 + 3 = 5.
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
        // The top edge, canvas y 1080, is output row (1920 - 1080) / 10 = 84.
        Rect(q, c.x0, 1000, c.x0 + 80, 1080);  // output rows 84 … 91
        ctx->DrawQuad(tex.get(), TextureVariant::Normal, q, 0, 0, 1, 1, Color::White());
        if (c.clipX0 > 0) ctx->PopClip();
        ctx->EndFrame();
        // Takes output pixels, not canvas points as At does, because the test is about exact
        // columns.
        auto px = [&](int x, int y) {
            SDL_Rect r{x, y, 1, 1};
            uint8_t p[4];
            SDL_RenderReadPixels(target->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4);
            return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        };
        // The sprite's last column, seven after its first: -30 gives -3 + 7 = 4, and 200 gives 27.
        const int last = static_cast<int>(c.x0 / 10) + 7;
        // Goes one column beyond the sprite on both sides, to catch a pixel too many, but not to a
        // column left of the output.
        for (int x = std::max(0, c.firstPx - 1); x <= last + 1; ++x) {
            // Row 86 shows texel row 2, so green is 60. For the sprite cut by a clip, column 26
            // shows texel 5 + 26 - 25 = 6, whose red is 180, so 0xB43C00 is wanted.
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

// Scaled quads that meet at a fractional edge (the pieces of a nine-slice panel while a window
// pops in) cover every pixel between them: no column or row is left between two pieces.
TEST_F(RenderContextTest, ScaledQuadsMeetingAtAFractionalEdgeLeaveNoSeam) {
    auto tex = Solid(4, 4, 255, 255, 255);
    const float xs[] = {106, 255, 417, 583.5f};  // output columns 10.6, 25.5, 41.7, 58.35
    const float ys[] = {512, 739, 905.4f};       // output rows from the top 140.8, 118.1, 101.46
    for (int j = 0; j + 1 < 3; ++j)
        for (int i = 0; i + 1 < 4; ++i) {
            Vec2 q[4];
            Rect(q, xs[i], ys[j], xs[i + 1], ys[j + 1]);
            ctx->DrawQuad(tex.get(), TextureVariant::Normal, q, 0, 0, 1, 1, Color::White());
        }
    ctx->EndFrame();
    std::vector<uint8_t> px(108 * 192 * 4);
    SDL_RenderReadPixels(target->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 108 * 4);
    for (int y = 102; y <= 139; ++y)
        for (int x = 11; x <= 57; ++x)
            EXPECT_EQ(px[(y * 108 + x) * 4], 255) << "a seam at column " << x << ", row " << y;
}

// Triangles drawn straight into the software surface must be exactly SDL's own pixels:
// turned sprites of every angle and both windings, tinted and translucent, over a textured
// background, cut by the output's edge and by a clip.
TEST(DirectTriangles, DrawExactlyWhatSdlDraws) {
    auto tex = Numbered();
    for (size_t i = 3; i < tex->pixels.size(); i += 4)  // alpha of every kind, 0 and 255 too
        tex->pixels[i] = static_cast<uint8_t>((i / 4 * 37) % 256);
    auto back = Solid(3, 3, 40, 90, 200, 255);
    // Byte 16 is the red of texel 4, which is row 1, column 1 of the 3 × 3.
    back->pixels[4 * 4] = 250;  // a texel of another colour in the middle
    std::vector<uint8_t> frames[2];
    int direct[2] = {0, 0};
    // The first pass leaves the triangles to SDL and the second draws them directly. Everything
    // else must be the same in both, or the comparison means nothing.
    for (int d = 0; d < 2; ++d) {
        auto target = MakeOffscreenTarget(216, 384);  // 0.2 pixels per canvas unit
        ASSERT_TRUE(target);
        RenderContext ctx(target->Renderer(), nullptr);
        ctx.SetDirectTriangles(d == 1);
        ctx.BeginFrame();
        Vec2 full[4] = {{0, 0}, {0, 1920}, {1080, 1920}, {1080, 0}};
        ctx.DrawQuad(back.get(), TextureVariant::Normal, full, 0, 0, 1, 1, Color::White());
        // Seeded afresh in each pass, so both get the same sprites. Nothing in the loop may take a
        // random number in one pass only.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-100, 1180), size(20, 900), angle(0, 6.2832f),
            unit(0, 1);
        for (int i = 0; i < 200; ++i) {
            // The first 100 sprites are cut by the output's edge alone, the other 100 by this clip
            // as well. The one PopClip after the loop matches it.
            if (i == 100) ctx.PushClip({150, 300, 700, 1500});
            Vec2 c{pos(rng), pos(rng) * 1.7f};
            // The cosine and sine are already multiplied by half the side. At angle 0 the corners
            // are (-h, -h), (-h, h), (h, h) and (h, -h) around the centre, the same order as Rect
            // gives.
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
    // 200 sprites of two triangles each make 400. The lower bound leaves room for sprites that lie
    // outside, yet fails if a good part of them takes the other way.
    EXPECT_GT(direct[1], 300) << "the turned sprites went through SDL";
    // All differing bytes are counted, but only the first one's pixel is kept, for the message: i
    // / 4 is the pixel's index, which gives column and row by the width of 216.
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
    // The callback writes to `evicted` by reference, so the vector is declared first and outlives
    // the cache. The last argument of Put is the entry's cost, counted against the budget of 3.
    LruCache<int, int> cache(3, [&](int& v) { evicted.push_back(v); });
    cache.Put(1, 10, 1);
    cache.Put(2, 20, 1);
    cache.Put(3, 30, 1);
    ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recent
    // The cost would be 4, so one entry has to go. Find has just renewed 1, which leaves 2 as the
    // oldest, and its value 20 is evicted.
    cache.Put(4, 40, 1);
    EXPECT_EQ(evicted, std::vector<int>{20});
    EXPECT_EQ(cache.Find(2), nullptr);
    // An entry that is too large is still kept, so the cost can exceed the budget while a single
    // entry is left.
    cache.Put(5, 50, 10);  // larger than the budget: everything else goes, it stays
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Find(5), 50);
    cache.Put(5, 51, 1);  // replacing evicts the old value
    EXPECT_EQ(evicted.back(), 50);
}

// Five entries of cost 2 make 10, far below the budget of 100, so every eviction here comes from
// RemoveIf. The two left must account for a cost of 4.
TEST(LruCacheTest, RemoveIfEvictsExactlyTheChosenValues) {
    std::vector<int> evicted;
    LruCache<int, int> cache(100, [&](int& v) { evicted.push_back(v); });
    for (int k = 1; k <= 5; ++k) cache.Put(k, k * 10, 2);
    cache.RemoveIf([](const int& v) { return v == 10 || v == 30 || v == 50; });
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Cost(), 4u);
    // Sorted so that the test does not depend on the order in which RemoveIf visits the entries.
    std::sort(evicted.begin(), evicted.end());
    EXPECT_EQ(evicted, (std::vector<int>{10, 30, 50}));
    EXPECT_NE(cache.Find(2), nullptr);
    EXPECT_EQ(cache.Find(3), nullptr);
}

// Passes with or without a font installed: either a face from one of the first two families is
// found, or the error names the package to install.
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

namespace {

// On the GPU path an image larger than the whole output is uploaded shrunk to it: drawn over
// the output, each pixel shows the average of its block of texels, where sampling the full
// image would pick one of them.
TEST_F(RenderContextTest, ImagesLargerThanTheWindowAreUploadedAtItsSize) {
    ctx->EndFrame();
    ctx->UseGpuPath(true);
    auto stripes = Solid(216, 384, 255, 0, 0);  // twice the output each way
    for (int y = 0; y < 384; ++y)
        for (int x = 1; x < 216; x += 2) {
            uint8_t* p = &stripes->pixels[(static_cast<size_t>(y) * 216 + x) * 4];
            p[0] = 0, p[2] = 255;  // odd columns blue
        }
    ctx->BeginFrame();
    Vec2 c[4];
    Rect(c, 0, 0, 1080, 1920);
    ctx->DrawQuad(stripes.get(), TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    for (auto [x, y] : {std::pair{5.f, 5.f}, {15.f, 5.f}, {545.f, 965.f}, {1075.f, 1915.f}})
        EXPECT_EQ(At(x, y), 0x800080u) << x << ", " << y;
    EXPECT_GT(ctx->Stats().nearest, 0) << "the shrunk image is drawn 1:1";
}

}  // namespace
