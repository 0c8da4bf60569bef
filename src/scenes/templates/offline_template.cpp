/*
 * Assembles the offline-income window: caption, a strip with the time away, a coin pile, the
 * amount and two take buttons. UIOffline on the root receives the time and amount labels and
 * answers the plain, double and close clicks with a method for each. It is added after the labels
 * it stores and before the buttons that bind to it.
 */
#include "scenes/templates/offline_template.h"

#include "game_windows/ui_offline.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

reef::Node* BuildOfflineTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UIOffline", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    reef::Node* panel = TitledPanel(root, "$offline.title", {860, 940});

    AddLabel(Box("caption", panel, {0, 270}, {740, 110}),
             "$offline.body", 34, kInk);
    // The caption and the time are children of this strip, so their positions are relative to its
    // centre and they move along with it.
    reef::Node* away = Box("away", panel, {0, 150}, {700, 90});
    AddSprite(away, "panel_inner")->SetRaycastTarget(false);
    AddLabel(Box("awayCaption", away, {-200, 0}, {220, 70}), "$offline.away", 36, kInk);
    reef::TextLabel* timer =
        AddBoldLabel(Box("timerTex", away, {90, 0}, {420, 70}), "$offline.duration", 44, kInk);

    AddSprite(Box("coins", panel, {0, 10}, {240, 168}), "coin_pile")->SetRaycastTarget(false);
    reef::TextLabel* num = AddBoldLabel(Box("numTex", panel, {0, -125}, {700, 90}), "+0", 64,
                                        reef::Color::FromBytes(230, 120, 20));

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* offline = root->AddComponent<UIOffline>();
    offline->pop = pop;
    offline->timerTex = timer;
    offline->numTex = num;

    // The two take buttons mirror each other around x = 0: at ±190 and 320 wide they cover -350 to
    // -30 and 30 to 350, which leaves a gap of 60.
    reef::Node* get =
        CaptionedButton(panel, "getBtn", {-190, -320}, {320, 120}, "btn_yellow", "$common.get", 44);
    BindClick(get, offline, &UIOffline::ClickGetBtn);

    reef::Node* twice = CaptionedButton(panel, "doubleGetBtn", {190, -320}, {320, 120}, "btn_green",
                                        "$offline.double", 44);
    BindClick(twice, offline, &UIOffline::ClickDoubleGetBtn);

    CloseButton(panel, offline, &UIOffline::Close);
    return root;
}
