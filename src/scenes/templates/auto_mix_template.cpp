/*
 * Assembles the auto-merge offer from the shared popup parts: backdrop, panel, contents, pop
 * animation and then the UIAuoMix component on the root. The order matters, since the animation
 * takes the panel and backdrop, and the buttons are bound to the finished window object.
 */
#include "scenes/templates/auto_mix_template.h"

#include "game_windows/ui_auo_mix.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

reef::Node* BuildAutoMixTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UIAuoMix", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    reef::Node* panel = TitledPanel(root, "$autoMix.title", {820, 640});

    reef::Node* icon = Box("icon", panel, {0, 130}, {150, 150});
    AddSprite(icon, "btn_auto")->SetRaycastTarget(false);
    AutoMixBadge(icon);
    AddLabel(Box("text", panel, {0, -10}, {700, 110}), "$autoMix.text", 38, kInk);
    // The "20" fills the text's parameter until the window sets its own; the label is kept because
    // UIAuoMix holds a pointer to it.
    reef::TextLabel* remain = Params(AddLabel(Box("remainCountsTex", panel, {0, -95}, {600, 60}), "$autoMix.remain", 36,
                                       reef::Color::FromBytes(214, 80, 40)), {"20"});

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* offer = root->AddComponent<UIAuoMix>();
    offer->pop = pop;
    offer->remainCountsTex = remain;

    reef::Node* start = CaptionedButton(panel, "autoMixBtn", {0, -215}, {320, 110}, "btn_green", "$autoMix.start", 44);
    BindClick(start, offer, &UIAuoMix::ClickAutoMixBtn);

    CloseButton(panel, offer, &UIAuoMix::Close);
    return root;
}
