#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_metrics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "platform/ui/text_metrics.h"

using namespace reef;

namespace {

// Measures lines a little narrower than the font draws them, as a font whose small sizes
// round their advances up does (the browser build's): a line laid out to fill its box must
// still show every letter, not lose its last ones at the edge of its raster.
float NarrowWidth(std::string_view text, int size, bool bold, int font, void* user) {
    TTF_Font* f = static_cast<FontSet*>(user)->Get(size, bold, false, font);
    int w = 0, h = 0;
    std::string s(text);
    if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w * 0.95f;
}
float Height(int size, bool bold, int font, void* user) {
    TTF_Font* f = static_cast<FontSet*>(user)->Get(size, bold, false, font);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
}

TEST(TextFit, ALineDrawnWiderThanLaidOutKeepsItsLastLetters) {
    auto target = MakeOffscreenTarget(1080, 1920);
    auto face = FindCjkFont();
    if (!target || !face) GTEST_SKIP() << "no offscreen target or no CJK font";
    FontSet fonts(*face, FindCjkFont(true));
    RenderContext ctx(target->Renderer(), &fonts);
    SetTextMetrics({NarrowWidth, Height, nullptr, &fonts});

    Engine engine;
    engine.CreateScene("fit");
    Canvas* canvas = Canvas::Create("Canvas");
    canvas->backdrop = Color(0, 0, 0, 1);
    Node* node = Node::Create("label", canvas->GetNode());
    constexpr float kX0 = 40, kY0 = 900;
    RectLayout::GetOrAdd(node)->Place({0, 0}, {kX0, kY0}, {1000, 100});
    TextLabel* label = node->AddComponent<TextLabel>();
    label->SetFontSize(40);
    label->SetColor(Color(1, 1, 1, 1));
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->SetHorizontalMode(HorizontalOverflow::Overflow);
    constexpr int kLetters = 40;  // "l l l …"
    std::string text;
    for (int i = 0; i < kLetters; ++i) text += i ? " l" : "l";
    label->SetText(text);
    engine.Step(1 / 60.0);
    CanvasRenderer(ctx).DrawFrame(engine);
    ClearTextMetrics();  // the fonts go with this test

    // One stroke per "l" along the middle row of the label.
    const int y = static_cast<int>(ctx.Viewport().ToOutput({kX0, kY0 + 50}).y);
    std::vector<uint8_t> px(1080 * 4);
    SDL_Rect row{0, y, 1080, 1};
    SDL_RenderReadPixels(target->Renderer(), &row, SDL_PIXELFORMAT_RGBA32, px.data(), 1080 * 4);
    int strokes = 0;
    bool in = false;
    for (int x = 0; x < 1080; ++x) {
        const bool ink = px[static_cast<size_t>(x) * 4] > 60;
        if (ink && !in) ++strokes;
        in = ink;
    }
    EXPECT_EQ(strokes, kLetters);
}

}  // namespace
