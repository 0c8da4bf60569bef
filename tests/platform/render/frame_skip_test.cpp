// Frames that show nothing new are not drawn again; every kind of change draws the next
// frame; and the drawing shortcuts (covered draws left out, pre-scaled software blits, blits
// trimmed to their opaque bounds) leave the pixels exactly as the long way draws them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/font_finder.h"
#include "platform/render/text_raster.h"
#include "platform/services/sprite.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

using namespace reef;

namespace {

// A w × h sprite of shaded texels; with `softEdge` its outer ring of texels is half
// transparent.
std::shared_ptr<Sprite> SolidSprite(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                    bool softEdge = true) {
    auto t = std::make_shared<Texture>();
    t->width = w, t->height = h;
    t->pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < t->pixels.size(); i += 4) {
        const int x = static_cast<int>(i / 4) % w, y = static_cast<int>(i / 4) / w;
        const bool edge = softEdge && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
        t->pixels[i] = static_cast<uint8_t>(r + x * 7);
        t->pixels[i + 1] = static_cast<uint8_t>(g + y * 5);
        t->pixels[i + 2] = b;
        t->pixels[i + 3] = edge ? a / 2 : a;
    }
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->rect = {0, 0, w, h};
    s->nativeSize = {static_cast<float>(w), static_cast<float>(h)};
    return s;
}

// A small interface: a panel hidden under an opaque full-screen back, then a group with a
// sprite, a button and a label.
class FrameSkipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target = MakeOffscreenTarget(270, 480);  // a quarter pixel per canvas unit: scaled blits
        ASSERT_TRUE(target);
        auto face = FindCjkFont();
        if (face) fonts = std::make_unique<FontSet>(*face, FindCjkFont(true));
        ctx = std::make_unique<RenderContext>(target->Renderer(), fonts.get());
        engine.CreateScene("skip");
        Canvas* canvas = Canvas::Create("Canvas");
        Node* under = Node::Create("under", canvas->GetNode());
        RectLayout::GetOrAdd(under)->Place({0.5f, 0.5f}, {0, 0}, {600, 600});
        under->AddComponent<Image>()->SetSprite(SolidSprite(8, 8, 250, 250, 0, 255));
        Node* back = Node::Create("back", canvas->GetNode());
        RectLayout::GetOrAdd(back)->Stretch();
        back->AddComponent<Image>()->SetSprite(SolidSprite(9, 16, 20, 40, 90, 255, false));
        groupNode = Node::Create("group", canvas->GetNode());
        RectLayout::GetOrAdd(groupNode)->Stretch();
        group = groupNode->AddComponent<CanvasGroup>();
        box = Node::Create("box", groupNode);
        RectLayout::GetOrAdd(box)->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
        image = box->AddComponent<Image>();
        image->SetSprite(SolidSprite(30, 20, 200, 30, 30, 255));
        Node* buttonNode = Node::Create("button", canvas->GetNode());
        RectLayout::GetOrAdd(buttonNode)->Place({0.5f, 0.2f}, {0, 0}, {400, 160});
        buttonNode->AddComponent<Image>()->SetSprite(SolidSprite(40, 16, 60, 200, 60, 255));
        buttonNode->AddComponent<Button>();
        Node* labelNode = Node::Create("label", canvas->GetNode());
        RectLayout::GetOrAdd(labelNode)->Place({0.5f, 0.8f}, {0, 0}, {800, 150});
        label = labelNode->AddComponent<TextLabel>();
        label->SetFontSize(90);
        label->SetText("金币 100");
        engine.Step(1 / 60.0);
    }
    // One frame of the game: a step, then drawing. Whether it was drawn.
    bool Frame() {
        engine.Step(1 / 60.0);
        return CanvasRenderer(*ctx).DrawFrame(engine);
    }
    Vec2 ButtonCentre() { return RectLayout::Of(engine.FindNode("button"))->WorldRect().Center(); }
    // Two contexts over w × h outputs: one with every shortcut, one drawing the long way in
    // every frame.
    struct FastAndSlow {
        std::unique_ptr<RenderTarget> fastTarget, slowTarget;
        std::unique_ptr<RenderContext> fast, slow;
    };
    FastAndSlow Contexts(int w, int h) {
        FastAndSlow p{MakeOffscreenTarget(w, h), MakeOffscreenTarget(w, h), nullptr, nullptr};
        if (!p.fastTarget || !p.slowTarget) return p;
        p.fast = std::make_unique<RenderContext>(p.fastTarget->Renderer(), fonts.get());
        p.slow = std::make_unique<RenderContext>(p.slowTarget->Renderer(), fonts.get());
        p.slow->SetShortcuts(false);
        p.slow->SetSkipUnchanged(false);
        return p;
    }

    Engine engine;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<RenderContext> ctx;
    Node* groupNode = nullptr;
    CanvasGroup* group = nullptr;
    Node* box = nullptr;
    Image* image = nullptr;
    TextLabel* label = nullptr;
};

TEST_F(FrameSkipTest, AStillScreenIsDrawnOnceAndEveryKindOfChangeDrawsAgain) {
    auto otherSprite = SolidSprite(30, 20, 30, 30, 200, 255);
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"node moved", [&] { box->SetLocalPosition(box->LocalPosition() + Vec3{12, 0, 0}); }},
        {"node scaled", [&] { box->SetLocalScale({1.2f, 1.2f, 1}); }},
        {"colour", [&] { image->SetColor({1, 1, 1, 0.6f}); }},
        {"sprite", [&] { image->SetSprite(otherSprite); }},
        {"hidden", [&] { box->SetActive(false); }},
        {"shown again", [&] { box->SetActive(true); }},
        {"group alpha", [&] { group->SetAlpha(0.5f); }},
        {"text", [&] { label->SetText("金币 200"); }},
        {"tween", [&] { tween::MoveLocalXTo(box, box->LocalPosition().x - 200, 0.5f); }},
        {"input", [&] { PointerInput::Press(ButtonCentre()); }},
        {"input released", [&] { PointerInput::Release(ButtonCentre()); }},
    };
    EXPECT_TRUE(Frame()) << "the first frame";
    EXPECT_FALSE(Frame()) << "nothing changed";
    EXPECT_FALSE(ctx->Stats().drawn);
    for (const Case& c : cases) {
        // Let whatever the last change started (a tween) play out, until frames are still.
        int frames = 0;
        while (Frame() && frames < 120) ++frames;
        ASSERT_LT(frames, 120) << "the screen never came to rest before: " << c.what;
        c.change();
        EXPECT_TRUE(Frame()) << c.what;
        EXPECT_TRUE(ctx->Stats().drawn) << c.what;
    }
    // The tween moves the box every frame of its half second.
    tween::MoveLocalXTo(box, box->LocalPosition().x + 100, 0.5f);
    int drawn = 0;
    for (int i = 0; i < 20; ++i) drawn += Frame();
    EXPECT_EQ(drawn, 20) << "a running tween draws every frame";
}

TEST_F(FrameSkipTest, AnInvalidatedOrLostOutputIsDrawnInFull) {
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    ctx->Invalidate();
    EXPECT_TRUE(Frame()) << "invalidated";
    EXPECT_FALSE(Frame());
    ctx->ClearCaches();
    EXPECT_TRUE(Frame()) << "the caches were emptied";
    EXPECT_FALSE(Frame());
    // Something drawn outside a frame changed the output behind the recording's back.
    const Vec2 c[4] = {{0, 0}, {0, 500}, {500, 500}, {500, 0}};
    ctx->DrawQuad(nullptr, TextureVariant::Normal, c, 0, 0, 1, 1, Color::White());
    ctx->EndFrame();
    EXPECT_TRUE(Frame()) << "drawn over outside a frame";
    ctx->SetSkipUnchanged(false);
    EXPECT_TRUE(Frame()) << "skipping turned off";
}

TEST_F(FrameSkipTest, AStillFrameLeavesTheLastPicture) {
    Frame();
    const auto drawn = target->ReadPixels();
    EXPECT_FALSE(Frame());
    EXPECT_EQ(target->ReadPixels(), drawn);
}

// The same moving scene drawn by a context using every shortcut (warmed over many frames, so
// its pre-scaled copies are in use) and by one drawing the long way: the same pixels, frame
// after frame, at a scaled and at the canvas's own size.
TEST_F(FrameSkipTest, ShortcutsDrawTheSamePixelsAsTheLongWay) {
    // Mirrored sprites, drawn scaled and at their own size: flipped blits.
    for (Vec3 scale : {Vec3{-1.3f, 1, 1}, Vec3{1, -1, 1}, Vec3{-1, -1, 1}}) {
        Node* mirror = Node::Create("mirror", groupNode);
        RectLayout::GetOrAdd(mirror)->Place({0.3f, 0.3f + 0.2f * -scale.y}, {0, 0}, {120, 80});
        mirror->AddComponent<Image>()->SetSprite(SolidSprite(30, 20, 90, 30, 160, 255));
        mirror->SetLocalScale(scale);
    }
    for (auto [w, h] : {std::pair{270, 480}, std::pair{1080, 1920}, std::pair{540, 700}}) {
        auto [fastTarget, slowTarget, fastCtx, slowCtx] = Contexts(w, h);
        ASSERT_TRUE(fastCtx && slowCtx);
        RenderContext& fast = *fastCtx;
        RenderContext& slow = *slowCtx;
        box->SetLocalPosition({});
        box->SetLocalScale({1, 1, 1});
        tween::MoveLocalXTo(box, 150, 0.4f);
        int culled = 0;
        size_t copies = 0;
        for (int frame = 0; frame < 40; ++frame) {
            engine.Step(1 / 60.0);
            if (frame == 30) image->SetColor({1, 0.5f, 0.5f, 0.7f});  // tinted, see-through
            CanvasRenderer(fast).DrawFrame(engine);
            CanvasRenderer(slow).DrawFrame(engine);
            culled += fast.Stats().culled;
            copies = std::max(copies, fast.ScaledCopyCount());
            ASSERT_EQ(fastTarget->ReadPixels(), slowTarget->ReadPixels()) << w << "x" << h << " frame " << frame;
        }
        if (w * 1920 == h * 1080) {  // the back covers the whole output (no letterbox bars)
            EXPECT_GT(culled, 0) << "nothing was left out under the opaque back at " << w;
        } else {
            EXPECT_EQ(culled, 0) << "the back does not cover the bars at " << w << "x" << h;
        }
        if (w != 1080) {
            EXPECT_GT(copies, 0u) << "no pre-scaled copy was used at " << w << "x" << h;
        }
    }
}

// A pre-scaled copy belongs to one texture at one size: a changed size or a texture that
// changed (and so was uploaded again) never shows an old copy.
TEST_F(FrameSkipTest, PreScaledCopiesFollowSizeAndTextureChanges) {
    auto slowTarget = MakeOffscreenTarget(270, 480);
    RenderContext slow(slowTarget->Renderer(), fonts.get());
    slow.SetShortcuts(false);
    slow.SetSkipUnchanged(false);
    ctx->SetSkipUnchanged(false);  // every frame goes through the blits
    auto pixelsMatch = [&] {
        engine.Step(1 / 60.0);
        CanvasRenderer(*ctx).DrawFrame(engine);
        CanvasRenderer(slow).DrawFrame(engine);
        return target->ReadPixels() == slowTarget->ReadPixels();
    };
    // The test's own texture, changed in place as a loader replacing its pixels would.
    Texture* tex = const_cast<Texture*>(image->GetSprite()->texture.get());
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"bigger", [&] { box->SetLocalScale({1.5f, 1.5f, 1}); }},
        {"smaller", [&] { box->SetLocalScale({0.7f, 0.7f, 1}); }},
        {"texture pixels replaced",
         [&] {
             std::vector<uint8_t> fresh(tex->pixels.size(), 255);
             for (size_t i = 0; i < fresh.size(); i += 4) fresh[i] = 10;
             tex->pixels = std::move(fresh);
             tex->id = Texture::NewId();  // other pixels: another image to the renderer
         }},
        {"texture resized",
         [&] {
             tex->width = 15;
             tex->height = 10;
             tex->pixels.assign(15 * 10 * 4, 128);
             auto s = std::make_shared<Sprite>(*image->GetSprite());
             s->rect = {0, 0, 15, 10};
             image->SetSprite(s);
         }},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(pixelsMatch()) << "before: " << c.what;
        EXPECT_GT(ctx->ScaledCopyCount(), 0u) << c.what;
        c.change();
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(pixelsMatch()) << c.what << ", frame " << i;
    }
}

// A w × h sprite whose texels with any alpha lie inside `inner` (alpha rising from 1 at its
// edge); the rest is fully transparent but coloured. An empty `inner`: transparent all over.
std::shared_ptr<Sprite> PaddedSprite(int w, int h, PixelRect inner) {
    auto s = SolidSprite(w, h, 40, 180, 90, 255, false);
    auto& px = const_cast<Texture&>(*s->texture).pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool in = x >= inner.x && x < inner.x + inner.w && y >= inner.y &&
                            y < inner.y + inner.h;
            const int edge = std::min({x - inner.x, inner.x + inner.w - 1 - x, y - inner.y,
                                       inner.y + inner.h - 1 - y});
            px[(static_cast<size_t>(y) * w + x) * 4 + 3] =
                in ? static_cast<uint8_t>(std::min(255, 1 + edge * 60)) : 0;
        }
    return s;
}

// Blits are drawn only over the texels with any alpha (at the canvas's own size straight from
// the texture, scaled from the pre-scaled copy): the same pixels as drawing every texel,
// whatever the margins, the flip, a rotation or the image's type.
TEST_F(FrameSkipTest, BlitsTrimmedToTheirOpaqueBoundsDrawTheSamePixels) {
    // Two sprites of one atlas: the left one's margin borders on the right one's opaque texels.
    auto atlas = PaddedSprite(64, 32, {36, 0, 28, 32});
    {
        auto& px = const_cast<Texture&>(*atlas->texture).pixels;
        for (int y = 9; y < 20; ++y)
            for (int x = 5; x < 22; ++x) px[(static_cast<size_t>(y) * 64 + x) * 4 + 3] = 200;
    }
    auto left = std::make_shared<Sprite>(*atlas);
    left->rect = {0, 0, 32, 32};
    left->nativeSize = {32, 32};
    auto sliced = PaddedSprite(48, 48, {4, 6, 40, 38});
    sliced->border = {12, 12, 12, 12};
    struct Case {
        const char* what;
        std::shared_ptr<Sprite> sprite;
        Vec2 size;  // canvas units
        Vec3 scale = {1, 1, 1};
        float degrees = 0;
        ImageType type = ImageType::Simple;
    } cases[] = {
        {"transparent margins, own size", PaddedSprite(40, 30, {7, 3, 20, 21}), {40, 30}},
        {"transparent margins, scaled", PaddedSprite(40, 30, {7, 3, 20, 21}), {170, 110}},
        {"one visible texel", PaddedSprite(16, 16, {9, 4, 1, 1}), {16, 16}},
        {"one visible texel, magnified", PaddedSprite(16, 16, {9, 4, 1, 1}), {200, 200}},
        {"fully transparent", PaddedSprite(24, 24, {}), {24, 24}},
        {"fully transparent, scaled", PaddedSprite(24, 24, {}), {96, 96}},
        {"no transparent border", SolidSprite(30, 20, 200, 30, 30, 255, false), {30, 20}},
        {"flipped across", PaddedSprite(40, 30, {2, 5, 30, 12}), {120, 90}, {-1, 1, 1}},
        {"flipped both ways", PaddedSprite(40, 30, {2, 5, 30, 12}), {40, 30}, {-1, -1, 1}},
        {"rotated", PaddedSprite(40, 30, {7, 3, 20, 21}), {160, 120}, {1, 1, 1}, 30},
        {"nine-sliced", sliced, {300, 90}, {1, 1, 1}, 0, ImageType::Sliced},
        {"atlas sprite", left, {32, 32}},
        {"atlas sprite, scaled", left, {100, 100}},
    };
    Node* holder = Node::Create("trimmed", groupNode);
    RectLayout::GetOrAdd(holder)->Stretch();
    int n = 0;
    for (const Case& c : cases) {
        Node* node = Node::Create(c.what, holder);
        RectLayout::GetOrAdd(node)->Place({0.15f + 0.23f * (n % 4), 0.12f + 0.16f * (n / 4)},
                                          {0, 0}, c.size);
        Image* img = node->AddComponent<Image>();
        img->SetSprite(c.sprite);
        img->SetType(c.type);
        node->SetLocalScale(c.scale);
        node->SetLocalEuler({0, 0, c.degrees});
        ++n;
    }
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{270, 480}, std::pair{540, 700}}) {
        auto [fastTarget, slowTarget, fastCtx, slowCtx] = Contexts(w, h);
        ASSERT_TRUE(fastCtx && slowCtx);
        RenderContext& fast = *fastCtx;
        RenderContext& slow = *slowCtx;
        holder->SetLocalPosition({});
        tween::MoveLocalXTo(holder, 37.3f, 0.5f);  // through fractions of output pixels
        int trimmed = 0;
        for (int frame = 0; frame < 40; ++frame) {
            engine.Step(1 / 60.0);
            CanvasRenderer(fast).DrawFrame(engine);
            CanvasRenderer(slow).DrawFrame(engine);
            trimmed += fast.Stats().trimmed;
            ASSERT_EQ(fastTarget->ReadPixels(), slowTarget->ReadPixels())
                << w << "x" << h << " frame " << frame;
        }
        EXPECT_GT(trimmed, 0) << "no blit was trimmed at " << w << "x" << h;
    }
}

}  // namespace

namespace {

// The GPU path cuts quads to their visible texels on whole-texel edges and samples 1:1 quads
// and text nearest: drawn 1:1, the same pixels as every texel of every quad drawn linear. A
// GPU's output cannot be read back here, so the path runs over the software renderer's
// geometry (its own fixed-point sampling of scaled quads is not a GPU's; the cut of those is
// covered texel by texel in quad_trim_test).
TEST_F(FrameSkipTest, GpuQuadsTrimmedToTheirVisibleTexelsDrawTheSamePixels) {
    auto atlas = PaddedSprite(64, 32, {36, 0, 28, 32});
    {
        auto& px = const_cast<Texture&>(*atlas->texture).pixels;
        for (int y = 9; y < 20; ++y)
            for (int x = 5; x < 22; ++x) px[(static_cast<size_t>(y) * 64 + x) * 4 + 3] = 200;
    }
    auto left = std::make_shared<Sprite>(*atlas);
    left->rect = {0, 0, 32, 32};
    left->nativeSize = {32, 32};
    struct Case {
        const char* what;
        std::shared_ptr<Sprite> sprite;
        Vec2 size;  // canvas units: the sprite's own size
        Vec3 scale = {1, 1, 1};
    } cases[] = {
        {"transparent margins", PaddedSprite(40, 30, {7, 3, 20, 21}), {40, 30}},
        {"one visible texel", PaddedSprite(16, 16, {9, 4, 1, 1}), {16, 16}},
        {"fully transparent", PaddedSprite(24, 24, {}), {24, 24}},
        {"no transparent border", SolidSprite(30, 20, 200, 30, 30, 255, false), {30, 20}},
        {"flipped across", PaddedSprite(40, 30, {2, 5, 30, 12}), {40, 30}, {-1, 1, 1}},
        {"atlas sprite", left, {32, 32}},
        {"a whole atlas", atlas, {64, 32}},
    };
    Node* holder = Node::Create("trimmed", groupNode);
    RectLayout::GetOrAdd(holder)->Stretch();
    int n = 0;
    for (const Case& c : cases) {
        Node* node = Node::Create(c.what, holder);
        // Whole canvas units, so whole output pixels at 1080 × 1920.
        RectLayout::GetOrAdd(node)->Place({0, 0}, {160.0f + 220 * (n % 4), 300.0f + 200 * (n / 4)},
                                          c.size);
        node->AddComponent<Image>()->SetSprite(c.sprite);
        node->SetLocalScale(c.scale);
        ++n;
    }
    auto [fastTarget, slowTarget, fastCtx, slowCtx] = Contexts(1080, 1920);
    ASSERT_TRUE(fastCtx && slowCtx);
    fastCtx->UseGpuPath(true);
    slowCtx->UseGpuPath(true);
    int trimmed = 0, nearest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        holder->SetLocalPosition({static_cast<float>(frame * 3), static_cast<float>(-frame), 0});
        engine.Step(1 / 60.0);
        CanvasRenderer(*fastCtx).DrawFrame(engine);
        CanvasRenderer(*slowCtx).DrawFrame(engine);
        trimmed += fastCtx->Stats().trimmed;
        nearest += fastCtx->Stats().nearest;
        EXPECT_EQ(slowCtx->Stats().trimmed + slowCtx->Stats().nearest, 0);
        ASSERT_EQ(fastTarget->ReadPixels(), slowTarget->ReadPixels()) << "frame " << frame;
    }
    EXPECT_GT(trimmed, 0) << "no quad was trimmed";
    EXPECT_GT(nearest, 0) << "nothing was drawn 1:1 nearest";
}

}  // namespace
