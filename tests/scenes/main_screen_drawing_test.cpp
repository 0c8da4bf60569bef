// The main screen with fish swimming, drawn frame after frame by a context using every
// drawing shortcut (unchanged frames skipped, covered draws left out, pre-scaled software
// blits, blits trimmed to their opaque bounds) and by one drawing everything the long way:
// the same pixels in every frame.
#include <SDL.h>

#include <memory>
#include <vector>

#include "game_fixture.h"
#include "game_state/game_text.h"
#include "localization/i18n.h"
#include "platform/ui/text_label.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/font_finder.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_metrics.h"

using namespace reef;

namespace {

class MainScreenDrawingTest : public GameFixture {};

TEST_F(MainScreenDrawingTest, ShortcutsLeaveEveryFrameAsTheLongWayDrawsIt) {
    auto face = FindCjkFont();
    if (!face) GTEST_SKIP() << "no CJK font installed";
    FontSet fonts(*face, FindCjkFont(true));
    InstallTextMetrics(fonts);
    SaveData& d = GameSave::Data();
    d.fishInPoorList = {0, 4, 8, 12, 0, 0, 0, 0};
    d.cellNowNum = 4;
    StartGameWith({kCellInPool, kCellInPool, kCellInPool, kCellInPool, 2, 5}, 12, 5000);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        auto fastTarget = MakeOffscreenTarget(w, h), slowTarget = MakeOffscreenTarget(w, h);
        ASSERT_TRUE(fastTarget && slowTarget);
        RenderContext fast(fastTarget->Renderer(), &fonts);
        RenderContext slow(slowTarget->Renderer(), &fonts);
        slow.SetShortcuts(false);
        slow.SetSkipUnchanged(false);
        int covered = 0, trimmed = 0;
        for (int frame = 0; frame < 45; ++frame) {
            engine.Step(1 / 60.0);
            CanvasRenderer(fast).DrawFrame(engine);
            CanvasRenderer(slow).DrawFrame(engine);
            covered += fast.Stats().covered;
            trimmed += fast.Stats().trimmed;
            ASSERT_TRUE(fastTarget->ReadPixels() == slowTarget->ReadPixels()) << w << "x" << h << ", frame " << frame;
        }
        EXPECT_EQ(covered, 45) << "the opaque back did not stand for the clear at " << w << "x" << h;
        EXPECT_GT(trimmed, 0) << "no blit was trimmed to its opaque bounds at " << w << "x" << h;
        if (w == 540) {
            EXPECT_GT(fast.ScaledCopyCount(), 0u) << "no pre-scaled copy at half size";
        }
    }
    ClearTextMetrics();
}

// Per-language fonts on the main screen: Chinese draws exactly as without them; English
// labels are laid out and drawn in the Latin font; back in Chinese every label looks as before.
TEST_F(MainScreenDrawingTest, EnglishUsesTheLatinFontAndChineseStaysAsItWas) {
    auto face = FindCjkFont();
    if (!face) GTEST_SKIP() << "no CJK font installed";
    auto latin = FindFontFamily(GameLanguage::kLatinFont);
    if (!latin) GTEST_SKIP() << GameLanguage::kLatinFont << " is not installed";
    FontSet fonts(*face, FindCjkFont(true));
    const int latinFont =
        fonts.Add(GameLanguage::kLatinFont, *latin, FindFontFamily(GameLanguage::kLatinFont, true));
    InstallTextMetrics(fonts);
    StartGameWith({2, 5, 0, 0, 0, 0, 0, 0}, 5, 5000);
    auto target = MakeOffscreenTarget(540, 960);
    ASSERT_TRUE(target);
    RenderContext ctx(target->Renderer(), &fonts);
    auto frame = [&] {
        CanvasRenderer(ctx).DrawFrame(engine);
        return target->ReadPixels();
    };
    // Every active label's look, one line each.
    auto looks = [&](int& latinLabels, int& fallbacks) {
        std::vector<std::string> out;
        auto visit = [&](auto& self, const reef::Node& n) -> void {
            auto* l = n.GetComponent<reef::TextLabel>();
            if (l && n.ActiveInHierarchy() && !l->Text().empty()) {
                out.push_back(n.Name() + "|" + l->Text() + "|" + l->FontName() + "|" +
                              std::to_string(l->FontSize()) + "|" +
                              std::to_string(static_cast<int>(l->Style())) + "|" +
                              std::to_string(static_cast<int>(l->Alignment())) + "|" +
                              std::to_string(l->LineSpacing()) + "|" +
                              std::to_string(l->MaxSize()) + "|" +
                              std::to_string(l->Typeset().fontSize));
                if (l->FontName() == GameLanguage::kLatinFont)
                    ++(l->Typeset().font == latinFont ? latinLabels : fallbacks);
            }
            for (const auto& c : n.Children()) self(self, *c);
        };
        for (int i = 0; i < engine.ActiveScene()->RootCount(); ++i)
            visit(visit, *engine.ActiveScene()->Root(i));
        return out;
    };
    using BrinUtils::I18n::I18N;
    using BrinUtils::I18n::LanguageCode;
    I18N* i18n = I18N::Instance();
    ASSERT_TRUE(i18n->useCustomFonts()) << "the game scene gives the tables its fonts";
    int latinLabels = 0, fallbacks = 0;
    const std::vector<std::string> chinese = looks(latinLabels, fallbacks);
    EXPECT_EQ(latinLabels + fallbacks, 0) << "no Chinese label names the Latin font";

    i18n->setLanguage(LanguageCode::EN);
    const auto english = frame();
    looks(latinLabels, fallbacks);
    EXPECT_GT(latinLabels, 10) << "the English labels are in the Latin font";
    EXPECT_EQ(fallbacks, 0) << "no English main-screen text needs the interface font";
    // The same English screen in the interface font is drawn differently.
    i18n->SetCustomFonts(true, {});  // no entry for English: the labels' own font
    EXPECT_FALSE(frame() == english);

    i18n->SetCustomFonts(false, {});
    GameLanguage::UseGameFonts();
    i18n->setLanguage(LanguageCode::ZH);
    EXPECT_EQ(looks(latinLabels, fallbacks), chinese) << "back in Chinese, every label as before";
    // And Chinese pixels are the same with the fonts on and off.
    const auto withFonts = frame();
    i18n->SetCustomFonts(false, {});
    i18n->setLanguage(LanguageCode::ZH);
    EXPECT_TRUE(frame() == withFonts);
    ClearTextMetrics();
}

}  // namespace
