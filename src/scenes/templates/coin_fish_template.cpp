/*
 * Assembles the coin-fish window from the shared popup parts and puts UICoinFish on the root. The
 * pop animation is made once panel and backdrop exist, and the window component receives it
 * together with the amount label. The buttons come last because their clicks are bound to that
 * component.
 */
#include "scenes/templates/coin_fish_template.h"

#include "game_windows/ui_coin_fish.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

reef::Node* BuildCoinFishTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UICoinFish", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    reef::Node* panel = TitledPanel(root, "$coinFish.title", {820, 700});

    // The caption above the picture: the fish drawn 1.2 × its box spans y −84 … 204.
    AddLabel(Box("caption", panel, {0, 245}, {700, 70}), "$coinFish.caption", 40, kInk);
    reef::Node* fish = Box("fish", panel, {0, 60}, {300, 240});
    AddSprite(fish, "coin_fish")->SetRaycastTarget(false);
    fish->SetLocalScale({1.2f, 1.2f, 1});
    // "+0" is a starting text; the window reaches the label through `numTex`. Being made after the
    // fish, it lies over the picture where the two meet.
    reef::TextLabel* num = AddBoldLabel(Box("numTex", panel, {0, -110}, {700, 90}), "+0", 64,
                                        reef::Color::FromBytes(230, 120, 20));

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* window = root->AddComponent<UICoinFish>();
    window->pop = pop;
    window->numTex = num;

    reef::Node* get = CaptionedButton(panel, "getBtn", {0, -245}, {340, 120}, "btn_yellow", "$common.get", 44);
    BindClick(get, window, &UICoinFish::ClickGetBtn);
    CloseButton(panel, window, &UICoinFish::Close);
    return root;
}
