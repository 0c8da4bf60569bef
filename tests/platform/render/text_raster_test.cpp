/*
 * Checks how text is broken into lines when it is rasterised, and that one open font can be
 * resized back and forth without a trace. The wrapping tests go through Shape, which works out the
 * number of lines from the height of the surface. The font test compares the font set's shared
 * font with one freshly opened at each size, first by metrics and then by pixels.
 */
#include "platform/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace reef;

namespace {

class TextRasterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto face = FindCjkFont();
        if (!face) GTEST_SKIP() << "no CJK font installed";
        // No bold face is given, which the style checks at the end of the last test rely on.
        fonts = std::make_unique<FontSet>(*face, std::nullopt);
    }
    // Lines and width of the rasterised text.
    std::pair<int, int> Shape(const char* text, int wrapPx, TextAlignH align = TextAlignH::Left) {
        TextRasterLayout l{40, false, false, 1.0f, wrapPx, align};
        SDL_Surface* s = RasterizeText(*fonts, text, l);
        // No surface means nothing to draw, reported as zero lines.
        if (!s) return {0, 0};
        TTF_Font* f = fonts->Get(40, false, false);
        // Undoes the block's height, which is one font height plus a line skip for each further
        // line. With a height of 50 and a skip of 48, a surface of 146 rows gives 1 + 96 / 48 = 3.
        int lines = 1 + (s->h - TTF_FontHeight(f)) / TTF_FontLineSkip(f);
        std::pair<int, int> r{lines, s->w};
        // The surface belongs to the caller, so its size is taken before it is freed.
        SDL_FreeSurface(s);
        return r;
    }
    std::unique_ptr<FontSet> fonts;
};

TEST_F(TextRasterTest, WrapsChineseBetweenCharactersAndLatinAtSpaces) {
    auto [oneLine, fullWidth] = Shape("一二三四五六", 0);
    EXPECT_EQ(oneLine, 1);
    // Half the width holds three of the six characters, a third holds two; the 2 pixels keep
    // rounding from pushing the last one over.
    EXPECT_EQ(Shape("一二三四五六", fullWidth / 2 + 2).first, 2);
    EXPECT_EQ(Shape("一二三四五六", fullWidth / 3 + 2).first, 3);
    auto [l2, w2] = Shape("hello world again", Shape("hello world", 0).second + 2);
    EXPECT_EQ(l2, 2) << "the word that does not fit moves as a whole";
    // A wrap width of 0 turns off wrapping but not line breaks, and the empty third line counts.
    EXPECT_EQ(Shape("第一行\n第二行\n\n第四行", 0).first, 4);
    // Only four characters are visible and two fit on a line, so the tags must take no width.
    EXPECT_EQ(Shape("<color=#FF0000>红色</color>的字", fullWidth / 3 + 2).first, 2);
}

TEST_F(TextRasterTest, EmptyOrTagOnlyTextGivesNothing) {
    EXPECT_EQ(Shape("", 0).first, 0);
    EXPECT_EQ(Shape("<color=red></color>", 0).first, 0);
    EXPECT_EQ(Shape("bad \xff\xfe utf8", 0).first, 1)
        << "invalid bytes are drawn as replacement characters";
}

// One open font per style serves every size: going back and forth between sizes gives the
// metrics and the glyph pixels of a font opened at that size.
TEST_F(TextRasterTest, OneFontPerStyleServesEverySize) {
    const FontFace& face = fonts->Regular();
    const char* text = "再合成8次获得红包 LV.13";
    TTF_Font* first = fonts->Get(30, false, false);
    ASSERT_NE(first, nullptr);
    // Sizes come back after larger and smaller ones, so anything left over from an earlier size
    // would show.
    for (int px : {30, 18, 40, 18, 30, 64, 1, 512}) {
        SCOPED_TRACE(px);
        TTF_Font* shared = fonts->Get(px, false, false);
        EXPECT_EQ(shared, first) << "no second open face for another size";
        TTF_Font* fresh = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
        ASSERT_NE(fresh, nullptr);
        // The new font needs the hinting the font set uses, or its widths and pixels could differ
        // for that reason alone.
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(fresh));
        EXPECT_EQ(TTF_FontAscent(shared), TTF_FontAscent(fresh));
        EXPECT_EQ(TTF_FontLineSkip(shared), TTF_FontLineSkip(fresh));
        int ws = 0, hs = 0, wf = 0, hf = 0;
        EXPECT_EQ(TTF_SizeUTF8(shared, text, &ws, &hs), 0);
        EXPECT_EQ(TTF_SizeUTF8(fresh, text, &wf, &hf), 0);
        EXPECT_EQ(ws, wf);
        EXPECT_EQ(hs, hf);
        // The largest size, 512, is compared by its metrics only.
        if (px <= 64) {
            SDL_Surface* a = TTF_RenderUTF8_Blended(shared, text, {255, 255, 255, 255});
            SDL_Surface* b = TTF_RenderUTF8_Blended(fresh, text, {255, 255, 255, 255});
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->w, b->w);
            ASSERT_EQ(a->h, b->h);
            bool same = true;
            for (int y = 0; y < a->h; ++y)
                same &= std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch,
                                    static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                                    static_cast<size_t>(a->w) * 4) == 0;
            EXPECT_TRUE(same) << "glyph pixels differ from a font opened at this size";
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        }
        // Only the fresh font is closed; the shared one belongs to the font set and is used again
        // in the next round.
        TTF_CloseFont(fresh);
    }
    // Styles are fonts of their own, each keeping its own size.
    TTF_Font* bold = fonts->Get(22, true, false);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, first);
    EXPECT_EQ(TTF_GetFontStyle(bold), TTF_STYLE_BOLD) << "no bold face: drawn emboldened";
    // Asked for after the bold one at the same size, to show that emboldening did not carry over
    // to the regular font.
    TTF_Font* regular = fonts->Get(22, false, false);
    EXPECT_EQ(TTF_GetFontStyle(regular), TTF_STYLE_NORMAL);
    EXPECT_NE(fonts->Get(22, false, true), regular);
}

}  // namespace
