#include "platform/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

using namespace reef;

namespace {

class TextRasterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto face = FindCjkFont();
        if (!face) GTEST_SKIP() << "no CJK font installed";
        fonts = std::make_unique<FontSet>(*face, std::nullopt);
    }
    // Lines and width of the rasterised text.
    std::pair<int, int> Shape(const char* text, int wrapPx, TextAlignH align = TextAlignH::Left) {
        TextRasterLayout l{40, false, false, 1.0f, wrapPx, align};
        SDL_Surface* s = RasterizeText(*fonts, text, l);
        if (!s) return {0, 0};
        TTF_Font* f = fonts->Get(40, false, false);
        int lines = 1 + (s->h - TTF_FontHeight(f)) / TTF_FontLineSkip(f);
        std::pair<int, int> r{lines, s->w};
        SDL_FreeSurface(s);
        return r;
    }
    std::unique_ptr<FontSet> fonts;
};

TEST_F(TextRasterTest, WrapsChineseBetweenCharactersAndLatinAtSpaces) {
    auto [oneLine, fullWidth] = Shape("一二三四五六", 0);
    EXPECT_EQ(oneLine, 1);
    EXPECT_EQ(Shape("一二三四五六", fullWidth / 2 + 2).first, 2);
    EXPECT_EQ(Shape("一二三四五六", fullWidth / 3 + 2).first, 3);
    auto [l2, w2] = Shape("hello world again", Shape("hello world", 0).second + 2);
    EXPECT_EQ(l2, 2) << "the word that does not fit moves as a whole";
    EXPECT_EQ(Shape("第一行\n第二行\n\n第四行", 0).first, 4);
    EXPECT_EQ(Shape("<color=#FF0000>红色</color>的字", fullWidth / 3 + 2).first, 2);
}

TEST_F(TextRasterTest, EmptyOrTagOnlyTextGivesNothing) {
    EXPECT_EQ(Shape("", 0).first, 0);
    EXPECT_EQ(Shape("<color=red></color>", 0).first, 0);
    EXPECT_EQ(Shape("bad \xff\xfe utf8", 0).first, 1)
        << "invalid bytes are drawn as replacement characters";
}

}  // namespace
