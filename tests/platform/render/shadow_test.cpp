/*
 * Draws one white square with a shadow or outline component on it and reads back single pixels
 * where the copies should and should not be. Each test sets up the effect, calls Draw to step the
 * engine and render a frame, then probes the target with At, which takes canvas positions. The
 * offsets are larger than the square, so its copies stand clear of it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/shadow.h"

using namespace reef;

namespace {

// Shadow and outline copies are drawn behind their graphic, offset and in their colour.
class ShadowRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = MakeOffscreenTarget(108, 192);  // one pixel is ten canvas units
        ASSERT_TRUE(target);
        // Nothing in this scene is text, so the context gets no fonts.
        ctx = std::make_unique<RenderContext>(target->Renderer(), nullptr);
        engine.CreateScene("shadow");
        Canvas* canvas = Canvas::Create("Canvas");
        box = Node::Create("box", canvas->GetNode());
        RectLayout::GetOrAdd(box)->Place({0, 0}, {200, 200}, {200, 200});  // 200…400 square
        box->AddComponent<Image>()->SetColor(Color::White());
    }
    // Gives the colour as 0xRRGGBB; alpha is read but left out.
    uint32_t At(float x, float y) {
        Vec2 p = ctx->Viewport().ToOutput({x, y});
        SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
        uint8_t px[4];
        SDL_RenderReadPixels(target->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
        return px[0] << 16 | px[1] << 8 | px[2];
    }
    void Draw() {
        engine.Step(1 / 60.0);
        CanvasRenderer(*ctx).DrawFrame(engine);
    }
    Engine engine;
    std::unique_ptr<RenderTarget> target;
    // Built on the target's renderer, so it is declared after the target and destroyed before it.
    std::unique_ptr<RenderContext> ctx;
    Node* box = nullptr;
};

TEST_F(ShadowRenderTest, ShadowSitsBehindAtItsOffset) {
    auto* s = box->AddComponent<Shadow>();
    s->effectColor = Color(1, 0, 0, 1);
    s->effectDistance = {300, 0};
    Draw();
    EXPECT_EQ(At(300, 300), 0xFFFFFFu) << "the graphic itself, on top";
    // The copy covers x 500…700 at the square's own height, so 550 is inside it and 800 is past
    // it.
    EXPECT_EQ(At(550, 300), 0xFF0000u) << "its copy 300 units to the right";
    EXPECT_EQ(At(800, 300), 0x000000u);
}

TEST_F(ShadowRenderTest, OutlineDrawsFourCopiesAndDisabledEffectsNone) {
    auto* o = box->AddComponent<Outline>();
    o->effectColor = Color(0, 0, 1, 1);
    o->effectDistance = {300, 300};
    Draw();
    EXPECT_EQ(At(550, 550), 0x0000FFu);
    // The copy moved by −300 covers −100…100 on both axes, so only its part from 0 to 100 is on
    // the canvas; 50 lies in that part.
    EXPECT_EQ(At(50, 50), 0x0000FFu);
    EXPECT_EQ(At(50, 550), 0x0000FFu);
    EXPECT_EQ(At(550, 50), 0x0000FFu);
    o->SetEnabled(false);
    Draw();
    // Black here also shows that the new frame wiped the blue of the one before.
    EXPECT_EQ(At(550, 550), 0x000000u);
}

}  // namespace
