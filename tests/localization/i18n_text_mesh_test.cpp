// I18NTextMesh in a small world scene: texts, fonts and the renderer's material follow the
// language, and the mesh is really drawn in the language shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "i18n_fixture.h"
#include "localization/i18n_text_mesh.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/font_finder.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_metrics.h"

using namespace BrinUtils::I18n;
using reef::MeshRenderer;
using reef::Node;
using reef::TextMesh;

namespace {

// Adds a scene to the usual start in ZH, so that signs can be stepped and drawn.
class I18NTextMeshTest : public I18nFixture {
  protected:
    I18N* i18n = nullptr;
    void SetUp() override {
        I18nFixture::SetUp();
        Config(kWords);
        reef::Settings::SetString(I18N::GAME_LANG, "ZH");
        i18n = Start();
        // Needs the engine that Start has just made.
        engine->CreateScene("world");
    }
    void TearDown() override {
        // Has to run before the base deletes the engine, because it calls into the instance.
        i18n->SetCustomFonts(false, {});
        I18nFixture::TearDown();
    }
    // A sign showing `text` with its renderer, then its I18NTextMesh (prepared before the
    // node is enabled).
    template <class F = void (*)(I18NTextMesh&)>
    std::pair<TextMesh*, I18NTextMesh*> Sign(const std::string& text,
                                             F prepare = [](I18NTextMesh&) {}) {
        // Built switched off, so that set-up finds text, renderer and starting look complete. Size
        // 40 and Center are the values the font test expects back later.
        Node* n = Node::Create("sign");
        n->SetActive(false);
        auto* mesh = n->AddComponent<TextMesh>();
        n->AddComponent<MeshRenderer>();
        mesh->SetText(text);
        mesh->SetFontSize(40);
        mesh->SetAlignment(reef::TextAlignment::Center);
        auto* t = n->AddComponent<I18NTextMesh>();
        prepare(*t);
        n->SetActive(true);
        return {mesh, t};
    }
};

TEST_F(I18NTextMeshTest, TextFollowsTheLanguage) {
    struct Case {
        const char* shown;
        const char* customKey;
        const char* zh;
        const char* en;
    };
    const Case cases[] = {
        {"$start", "", "开始", "Start"},
        {"start", "", "开始", "Start"},
        {"whatever", " remain ", "今日剩余7次", "7 left today"},
        {"$multi", "", "一\n二", "one\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        i18n->setLanguage(LanguageCode::ZH);
        auto [mesh, t] = Sign(c.shown, [&](I18NTextMesh& t) {
            t._customKey = c.customKey;
            // Given in all rows; texts without a {0} ignore it.
            t._params = {"7"};
        });
        EXPECT_EQ(mesh->Text(), c.zh);
        i18n->setLanguage(LanguageCode::EN);
        EXPECT_EQ(mesh->Text(), c.en);
        // A disabled sign still follows; a destroyed one no longer listens.
        mesh->GetNode()->SetActive(false);
        i18n->setLanguage(LanguageCode::ZH);
        EXPECT_EQ(mesh->Text(), c.zh);
        Node::DestroyImmediate(mesh->GetNode());
        i18n->setLanguage(LanguageCode::EN);
    }
}

TEST_F(I18NTextMeshTest, FontSettingsAndTheRenderersMaterial) {
    // The sign's own entry (forced): font, size +10 % of 40 = 44, spacing, alignment as given.
    I18NFonts en{.lang = LanguageCode::EN, .font = "Latin", .customLineSpacing = true,
                 .lineSpacing = 1.5f, .customFontSizeOffset = true, .fontSizeOffsetPercent = 10,
                 .customAlignment = true, .alignment = TextAlignment::Right};
    auto [mesh, t] = Sign("$start", [&](I18NTextMesh& t) { t._fonts = {en}; });
    auto* renderer = mesh->GetNode()->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->Font(), "");
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(mesh->Font(), "Latin");
    // The renderer holds its material apart from the mesh's font, so the component has to change
    // both together.
    EXPECT_EQ(renderer->sharedMaterial, reef::FontMaterial("Latin")) << "the font's material";
    EXPECT_EQ(mesh->FontSize(), 44);
    EXPECT_FLOAT_EQ(mesh->LineSpacing(), 1.5f);
    // A label that starts centred would keep its centre; a mesh goes from Center straight to
    // Right.
    EXPECT_EQ(mesh->Alignment(), reef::TextAlignment::Right) << "applied as it stands";

    // I18N's shared fonts reach signs without _dontOverwrite; leaving the language's entry
    // restores what the mesh had.
    i18n->SetCustomFonts(true, {{.lang = LanguageCode::ZH, .font = "Hei"}});
    auto [guarded, g] = Sign("$start", [](I18NTextMesh& t) { t._dontOverwrite = true; });
    auto [open, o] = Sign("$start");
    i18n->setLanguage(LanguageCode::ZH);
    EXPECT_EQ(open->Font(), "Hei");
    EXPECT_EQ(guarded->Font(), "") << "_dontOverwrite ignores the shared font";
    // Also puts the first sign back under its own EN entry, Latin at size 44, so that its removal
    // below has something to undo.
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(open->Font(), "");
    EXPECT_EQ(open->FontSize(), 40);
    EXPECT_EQ(open->Alignment(), reef::TextAlignment::Center);
    // Destroying the component gives the mesh its own look back.
    Node::RemoveComponent(t);
    engine->Step(1 / 60.0);  // removed at the end of the frame
    EXPECT_EQ(mesh->Font(), "");
    EXPECT_EQ(mesh->FontSize(), 40);
}

// Differs from the label component: a missing mesh still counts as set up, so neither enabling
// again nor a language change makes another attempt. Clearing the log separates the first warning
// from any later one.
TEST_F(I18NTextMeshTest, MissingTextMeshIsLoggedOnce) {
    reef::LogCapture log;
    Node* n = Node::Create("bare");
    auto* t = n->AddComponent<I18NTextMesh>();
    EXPECT_TRUE(log.Contains(reef::LogLevel::Warning, "bare: Text component was not found!"));
    EXPECT_TRUE(t->Initialized()) << "set up (and subscribed) even so";
    log.Clear();
    n->SetActive(false);
    n->SetActive(true);
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_FALSE(log.Contains("Text component was not found")) << "not tried again";
}

// Draws the same sign in ZH and in EN into an offscreen target and looks at the pixels. It needs a
// CJK font on the machine and is skipped without one.
TEST_F(I18NTextMeshTest, DrawnInTheLanguageShown) {
    auto face = reef::FindCjkFont();
    if (!face) GTEST_SKIP() << "no CJK font installed";
    reef::FontSet fonts(*face, reef::FindCjkFont(true));
    // The metrics are built on the local `fonts` but installed outside this test's objects, hence
    // the clearing at the end.
    reef::InstallTextMetrics(fonts);
    auto target = reef::MakeOffscreenTarget(540, 960);
    ASSERT_TRUE(target);
    reef::RenderContext ctx(target->Renderer(), &fonts);
    i18n->setLanguage(LanguageCode::ZH);
    auto [mesh, t] = Sign("$start");
    mesh->GetNode()->SetLocalPosition({540, 960, 0});
    mesh->SetAnchor(reef::TextAnchor::MiddleCenter);
    mesh->SetFontSize(120);
    // The step lets the engine advance by one frame before the scene is drawn and read back.
    auto frame = [&] {
        engine->Step(1 / 60.0);
        reef::CanvasRenderer(ctx).DrawFrame(*engine);
        return target->ReadPixels();
    };
    // Lit pixels inside the text's box, and outside it.
    auto lit = [&](const std::vector<uint8_t>& px, bool inside) {
        // Read at the time of the call and relative to the sign's position. A picture therefore
        // has to be measured before the language changes, because the box changes with the text.
        const reef::Rect b = mesh->Bounds();
        int n = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                // The pixel's centre, turned into canvas units. In the box test 540 and 960 are
                // the sign's position, while in the loops they are the target's width and height.
                // The margin of 4 units leaves room for soft edges.
                const reef::Vec2 c = ctx.Viewport().ToCanvas({x + 0.5f, y + 0.5f});
                const bool in = c.x >= 540 + b.x - 4 && c.x <= 540 + b.x + b.width + 4 &&
                                c.y >= 960 + b.y - 4 && c.y <= 960 + b.y + b.height + 4;
                // Four bytes a pixel in rows of 540. The brightest of the first three must exceed
                // 100, so faint edge pixels do not count as lit.
                const uint8_t* p = &px[(static_cast<size_t>(y) * 540 + x) * 4];
                if (in == inside && std::max({p[0], p[1], p[2]}) > 100) ++n;
            }
        return n;
    };
    const auto zh = frame();
    EXPECT_GT(lit(zh, true), 100) << "开始 is drawn at the sign";
    EXPECT_EQ(lit(zh, false), 0) << "and nowhere else";
    i18n->setLanguage(LanguageCode::EN);
    const auto en = frame();
    EXPECT_GT(lit(en, true), 100);
    // Lit pixels in the box would also be found if the old text were still drawn; comparing the
    // two pictures rules that out.
    EXPECT_NE(zh, en) << "Start, not 开始";
    reef::ClearTextMetrics();
}

}  // namespace
