#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/text_raster.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

using namespace reef;

namespace {

// Runs of a rich text drawn on black: each run in its tag's colour, untagged runs in the
// colour the text is drawn with (a label's own colour, or DrawText's), never plain white.
class RichTextColourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target = MakeOffscreenTarget(540, 960);  // half a pixel per canvas unit
        ASSERT_TRUE(target);
        auto face = FindCjkFont();
        if (!face) GTEST_SKIP() << "no CJK font installed";
        fonts = std::make_unique<FontSet>(*face, FindCjkFont(true));
        ctx = std::make_unique<RenderContext>(target->Renderer(), fonts.get());
        engine.CreateScene("richtext");
        Canvas* canvas = Canvas::Create("Canvas");
        Node* node = Node::Create("label", canvas->GetNode());
        RectLayout::GetOrAdd(node)->Place({0, 0}, {kX0, kY0}, {kW, kH});
        label = node->AddComponent<TextLabel>();
        label->SetFontSize(100);
    }

    // The colours met left to right across the text block, one letter per distinct run
    // ("R", "G", "B", "W" for white, "?" for anything else bright), repeats merged.
    std::string Colours() {
        const Vec2 a = ctx->Viewport().ToOutput({kX0, kY0 + kH});
        const Vec2 b = ctx->Viewport().ToOutput({kX0 + kW, kY0});
        SDL_Rect r{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                   static_cast<int>(b.y - a.y)};
        std::vector<uint8_t> px(static_cast<size_t>(r.w) * r.h * 4);
        SDL_RenderReadPixels(target->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px.data(), r.w * 4);
        std::string seq;
        for (int x = 0; x < r.w; ++x) {
            std::map<char, int> votes;
            for (int y = 0; y < r.h; ++y) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * r.w + x) * 4];
                const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
                if (hi < 160) continue;  // background or glyph edge
                char c = lo >= 160            ? 'W'
                         : lo >= 80           ? '?'
                         : p[0] == hi         ? 'R'
                         : p[1] == hi         ? 'G'
                                              : 'B';
                ++votes[c];
            }
            if (votes.empty()) continue;
            char best = votes.begin()->first;
            for (auto [c, n] : votes)
                if (n > votes[best]) best = c;
            if (seq.empty() || seq.back() != best) seq += best;
        }
        return seq;
    }
    std::string DrawLabel(const char* text, Color color) {
        label->SetText(text);
        label->SetColor(color);
        engine.Step(1 / 60.0);
        CanvasRenderer(*ctx).DrawFrame(engine);
        return Colours();
    }
    std::string DrawText(const char* text, Color color) {
        ctx->BeginFrame();
        const Vec2 c[4] = {{kX0, kY0}, {kX0, kY0 + kH}, {kX0 + kW, kY0 + kH}, {kX0 + kW, kY0}};
        ctx->DrawText(text, 100, false, false, 1, false, TextAlignH::Left, TextAlignV::Top, c,
                      {kW, kH}, color);
        ctx->EndFrame();
        return Colours();
    }

    static constexpr float kX0 = 40, kY0 = 1500, kW = 1000, kH = 200;
    Engine engine;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<RenderContext> ctx;
    TextLabel* label = nullptr;
};

struct Case {
    const char* text;
    const char* blue;   // the colours seen with the text drawn in blue
    const char* green;  // …and in green (a second colour: the cache must not mix them up)
};
constexpr Case kCases[] = {
    {"HHH", "B", "G"},
    {"<color=red>HH</color>HH", "RB", "RG"},
    {"HH<color=#FF0000>HH</color>HH", "BRB", "GRG"},
    {"<b>HH</b><color=red>HH</color>", "BR", "GR"},
    {"<color=red>H<color=lime>H</color>H</color>H", "RGRB", "RGRG"},
    {"<color=white>HH</color>HH", "WB", "WG"},
    {"HH</color>HH", "B", "G"},  // a stray closing tag is text, drawn in the text's colour
};

TEST_F(RichTextColourTest, UntaggedRunsTakeTheLabelColour) {
    for (const Case& c : kCases) {
        EXPECT_EQ(DrawLabel(c.text, Color(0, 0, 1, 1)), c.blue) << c.text;
        EXPECT_EQ(DrawLabel(c.text, Color(0, 1, 0, 1)), c.green) << c.text;
    }
}

TEST_F(RichTextColourTest, UntaggedRunsTakeTheDrawTextColour) {
    for (const Case& c : kCases) {
        EXPECT_EQ(DrawText(c.text, Color(0, 0, 1, 1)), c.blue) << c.text;
        EXPECT_EQ(DrawText(c.text, Color(0, 1, 0, 1)), c.green) << c.text;
    }
}

}  // namespace
