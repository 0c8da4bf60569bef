#include <string>

#include "game_state/game_text.h"
#include "game_windows/ui_consent_declined.h"
#include "game_windows/ui_loading.h"
#include "game_windows/ui_notice.h"
#include "game_windows/ui_pop_privacy_window.h"
#include "platform/core/engine.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/game/game_scene.h"
#include "scenes/templates/notice_template.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "scenes/templates/tips_template.h"
#include "ui_widgets/ui_reveal_after.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;
using reef::Color;
using reef::Node;

namespace {

constexpr Color kLink = Color::FromBytes(30, 120, 220);

// A consent button that passes its type to the window's single handler.
Node* ConsentButton(Node* parent, const char* name, reef::Vec2 at, reef::Vec2 size, const char* sprite,
                    const char* caption, int fontSize, Color color, UIPopPrivacyWindow* window) {
    Node* n = Box(name, parent, at, size);
    if (sprite)
        AddSprite(n, sprite);
    else
        n->AddComponent<reef::Image>()->SetColor(Color::Clear());  // a touchable text link
    // The handler keeps its own copy of the name, so it does not depend on the caller's pointer
    // staying valid. Pressing "agree" calls OnButtonDown("agree"); renaming a button therefore
    // changes what the window receives.
    std::string type = name;
    n->AddComponent<reef::Button>()->onClick.BindWith(window,
                                                       [type](UIPopPrivacyWindow& w) { w.OnButtonDown(type); });
    reef::TextLabel* t = AddLabel(Box("text", n, {0, 4}, size), caption, fontSize, color);
    t->SetStyle(reef::FontStyle::Bold);
    return n;
}

UIPopPrivacyWindow* BuildConsentWindow(Node* parent) {
    Node* root = Node::Create("UIPopPrivacyWindow", parent);
    reef::RectLayout::GetOrAdd(root)->Stretch();
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$consent.title", {920, 1100});

    const char* body =
        "$consent.body";
    reef::TextLabel* text = AddLabel(Box("body", panel, {0, 130}, {780, 560}), body, 34, kInk);
    text->SetAlignment(reef::TextAnchor::UpperLeft);
    text->SetVerticalMode(reef::VerticalOverflow::Overflow);
    text->SetLineSpacing(1.25f);

    auto* window = root->AddComponent<UIPopPrivacyWindow>();
    ConsentButton(panel, "agreement", {-180, -250}, {300, 70}, nullptr, "$consent.agreementLink", 36, kLink, window);
    ConsentButton(panel, "privacy", {180, -250}, {300, 70}, nullptr, "$consent.privacyLink", 36, kLink, window);
    ConsentButton(panel, "cancel", {-200, -400}, {300, 120}, "btn_grey", "$consent.cancel", 44, Color::White(), window);
    ConsentButton(panel, "agree", {200, -400}, {300, 120}, "btn_green", "$consent.agree", 44, Color::White(), window);

    auto* pop = root->AddComponent<UIPopAnimate>();
    pop->content = panel;
    pop->darkImage = dark;
    pop->isAutoStartAnimate = false;  // Init plays it
    pop->isAutoEndAnimate = false;    // stays until the player answers
    pop->isFadeOutDisable = true;     // hidden, not destroyed: a refusal may ask again
    root->SetActive(false);
    return window;
}

// Where the page cannot quit, a refusal ends here: the game cannot start without the
// agreement, and the terms can be read again.
UIConsentDeclined* BuildDeclinedPage(Node* parent) {
    Node* root = Node::Create("UIConsentDeclined", parent);
    reef::RectLayout::GetOrAdd(root)->Stretch();
    DimBackdrop(root);
    Node* panel = TitledPanel(root, "$consent.title", {920, 640});
    reef::TextLabel* text = AddLabel(Box("declinedText", panel, {0, 60}, {780, 300}), "$consent.declined", 38, kInk);
    text->SetLineSpacing(1.25f);
    auto* page = root->AddComponent<UIConsentDeclined>();
    Node* again = CaptionedButton(panel, "readAgain", {0, -200}, {360, 120}, "btn_green", "$consent.readAgain", 44);
    BindClick(again, page, &UIConsentDeclined::ClickReadAgain);
    root->SetActive(false);
    return page;
}

}  // namespace

void BuildLoadingScene(reef::Scene&) {
    GameLanguage::UseGameFonts();
    reef::Canvas* canvas = reef::Canvas::Create("Canvas");
    canvas->backdrop = Color::FromBytes(16, 58, 110);  // the deep sea of the loading background
    Node* root = canvas->GetNode();

    Node* bg = Node::Create("bg", root);
    reef::RectLayout::GetOrAdd(bg)->Stretch();
    bg->AddComponent<reef::Image>()->SetSprite(reef::Resources::LoadSprite("ui/bg_loading"));

    Node* logo = Box("logo", root, {0, 380}, {720, 360});
    AddSprite(logo, "logo")->SetRaycastTarget(false);

    reef::Image* fill = ProgressBar(root, "loadingBar", "fill", {0, -560}, {760, 48}, "bar_fill_green");
    reef::TextLabel* hint = AddLabel(Box("hint", root, {0, -630}, {760, 60}), "$loading.hint", 34, Color::White());
    hint->SetStyle(reef::FontStyle::Bold);
    // Deep blue on the plain sand along the bottom edge, below the stones and the starfish
    // (light text there was hard to read).
    AddLabel(Box("notice", root, {0, -888}, {1000, 50}), "$loading.notice", 26, Color::FromBytes(20, 62, 110))
        ->SetStyle(reef::FontStyle::Bold);

    UIPopPrivacyWindow* consent = BuildConsentWindow(root);
    UIConsentDeclined* declined = BuildDeclinedPage(root);
    // The logo waits for the consent window to be gone: it would show through it as it fades.
    logo->AddComponent<reef::CanvasGroup>();
    logo->AddComponent<UIRevealAfter>()->cover = consent->GetNode();

    // Tips ("NoticeTip") show here too: a document that does not open says so.
    BuildTipsTemplate(root)->SetActive(true);

    // Above the consent window: a damaged store is told before anything else.
    reef::Node* damaged = BuildNoticeTemplate(root);
    // The message names a whole path: it shrinks to fit rather than lose the end of it.
    if (reef::TextLabel* text = damaged->GetComponent<UINotice>()->NoticeTex.Get()) {
        text->SetBestFitSizes(20, 42);
        text->SetBestFit(true);
    }

    auto* loading = Node::Create("UILoading", root)->AddComponent<UILoading>();
    loading->damagedNotice = damaged->GetComponent<UINotice>();
    loading->uiBar = fill;
    loading->uIPopPrivacyWindow = consent;
    loading->uIConsentDeclined = declined;
    consent->Loader = loading;
    declined->Loader = loading;
}
