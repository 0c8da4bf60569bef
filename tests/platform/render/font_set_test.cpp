// Fonts by name: a label or text mesh naming a font is laid out and drawn in it, unless the
// font lacks one of its characters; the interface font draws everything else.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/renderers/text_mesh.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/font_finder.h"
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

constexpr const char* kLatin = "Open Sans";  // fonts-open-sans, installed with the game

class FontSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto face = FindCjkFont();
        if (!face) GTEST_SKIP() << "no CJK font installed";
        auto latin = FindFontFamily(kLatin);
        if (!latin) GTEST_SKIP() << kLatin << " is not installed (tools/install-deps.sh)";
        fonts = std::make_unique<FontSet>(*face, FindCjkFont(true));
        latinFont = fonts->Add(kLatin, *latin, FindFontFamily(kLatin, true));
        InstallTextMetrics(*fonts);
        target = MakeOffscreenTarget(540, 960);
        ASSERT_TRUE(target);
        ctx = std::make_unique<RenderContext>(target->Renderer(), fonts.get());
        engine.CreateScene("fonts");
        Canvas* canvas = Canvas::Create("Canvas");
        Node* n = Node::Create("label", canvas->GetNode());
        RectLayout::GetOrAdd(n)->Place({0, 0}, {40, 800}, {1000, 300});
        label = n->AddComponent<TextLabel>();
        label->SetFontSize(80);
    }
    void TearDown() override { ClearTextMetrics(); }
    std::vector<uint8_t> Draw() {
        engine.Step(1 / 60.0);
        CanvasRenderer(*ctx).DrawFrame(engine);
        return target->ReadPixels();
    }

    Engine engine;
    std::unique_ptr<FontSet> fonts;
    int latinFont = 0;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<RenderContext> ctx;
    TextLabel* label = nullptr;
};

TEST_F(FontSetTest, NamedFontIsUsedForTextItCanShow) {
    struct Case {
        const char* name;
        const char* text;
        bool named;  // drawn in the named font, else in the interface font
    };
    const Case cases[] = {
        {kLatin, "Settings", true},
        {kLatin, "Level 12: 3.5 yuan!", true},
        {kLatin, "Switch to 中文", false},  // the Latin face has no 中
        {kLatin, "开始游戏", false},
        {"", "Settings", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fonts->FontFor(c.name, c.text), c.named ? latinFont : 0);
        label->SetFontName(c.name);
        label->SetText(c.text);
        EXPECT_EQ(label->Typeset().font, c.named ? latinFont : 0) << "laid out in the font drawn";
    }
    // Widths are the named font's own (its Latin letters are close to the CJK face's, but
    // not the same).
    label->SetText("Wiggly jumps");
    label->SetFontName("");
    EXPECT_FLOAT_EQ(label->PreferredSize().x, MeasureLineWidth("Wiggly jumps", 80, false, 0));
    label->SetFontName(kLatin);
    EXPECT_FLOAT_EQ(label->PreferredSize().x,
                    MeasureLineWidth("Wiggly jumps", 80, false, latinFont));
    EXPECT_NE(MeasureLineWidth("Wiggly jumps", 80, false, latinFont),
              MeasureLineWidth("Wiggly jumps", 80, false, 0));
    TTF_Font* f = fonts->Get(40, false, false, latinFont);
    ASSERT_TRUE(f);
    EXPECT_STREQ(TTF_FontFaceFamilyName(f), kLatin);
}

TEST_F(FontSetTest, UnknownNamesDrawInTheInterfaceFontAndAreLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(fonts->FontFor("Comic Nothing", "abc"), 0);
    EXPECT_EQ(fonts->FontFor("Comic Nothing", "xyz"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Comic Nothing"));
    EXPECT_EQ(fonts->Find("Comic Nothing"), 0);
    EXPECT_EQ(fonts->Get(30, false, false, 99), fonts->Get(30, false, false, 0))
        << "a font number out of range is the interface font";
}

TEST_F(FontSetTest, LabelsAndTextMeshesAreDrawnInTheirFont) {
    // A Latin text changes its pixels with the font; a Chinese one falls back and keeps them
    // exactly.
    label->SetText("Settings");
    const auto interfacePixels = Draw();
    label->SetFontName(kLatin);
    const auto latinPixels = Draw();
    EXPECT_NE(latinPixels, interfacePixels);
    label->SetFontName("");
    label->SetText("设置");
    const auto chinese = Draw();
    label->SetFontName(kLatin);
    EXPECT_EQ(Draw(), chinese) << "Chinese text stays in the interface font";

    label->GetNode()->SetActive(false);
    Node* sign = Node::Create("sign");
    sign->SetLocalPosition({540, 960, 0});
    auto* mesh = sign->AddComponent<TextMesh>();
    sign->AddComponent<MeshRenderer>();
    mesh->SetText("Settings");
    mesh->SetFontSize(80);
    const auto meshInterface = Draw();
    mesh->SetFont(kLatin);
    EXPECT_NE(Draw(), meshInterface);
    EXPECT_EQ(mesh->Typeset().font, latinFont);
}

}  // namespace
