/*
 * Assembles the coin gift pop-up as one inactive node tree: backdrop and titled panel first, then
 * the texts and picture, then the animator and the window component that receives pointers to
 * them. The buttons come last because BindClick needs the window component to exist.
 */
#include "scenes/templates/less_coins_template.h"

#include "game_windows/ui_less_coins.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;
using reef::Node;

Node* BuildLessCoinsTemplate(Node* parent) {
    Node* root = WindowRoot("UILessCoins", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$lessCoins.title", {820, 720});

    AddLabel(Box("text", panel, {0, 200}, {720, 70}), "$lessCoins.text", 38, kInk);
    AddSprite(Box("coins", panel, {0, 60}, {200, 140}), "coin_pile")->SetRaycastTarget(false);
    Node* gift = Box("coinNumTex", panel, {0, -60}, {720, 80});
    // The literal has no leading "$", so AddLabel gives it neither a translation key nor best-fit
    // shrinking.
    reef::TextLabel* giftText = AddLabel(gift, "X500", 52, reef::Color::FromBytes(230, 140, 20));
    giftText->SetStyle(reef::FontStyle::Bold);
    // Params works here because the "$" text made AddLabel attach an I18NText; the "3" then stands
    // for {0} in the template.
    reef::TextLabel* remain = Params(AddLabel(Box("remainCountsTex", panel, {0, -132}, {720, 50}), "$lessCoins.remain",
                                              34, reef::Color::FromBytes(214, 80, 40)),
                                     {"3"});

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* window = root->AddComponent<UILessCoins>();
    window->pop = pop;
    window->coinNumTex = giftText;
    window->remainCountsTex = remain;

    BindClick(CaptionedButton(panel, "getBtn", {0, -220}, {320, 110}, "btn_green", "$common.get", 44),
              window, &UILessCoins::ClickGetBtn);

    CloseButton(panel, window, &UILessCoins::Close);
    return root;
}
