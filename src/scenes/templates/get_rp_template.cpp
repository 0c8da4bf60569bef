#include "scenes/templates/get_rp_template.h"

#include "game_windows/ui_get_rp.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

namespace {
constexpr reef::Color kGold = reef::Color::FromBytes(255, 226, 110);
constexpr reef::Color kCream = reef::Color::FromBytes(255, 244, 214);
}  // namespace

reef::Node* BuildGetRpTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UIGetRp", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);

    // The packet art (seal at 44 % of its height) carries the texts; the note and the
    // button sit under it, and all of it scales in and out together.
    reef::Node* content = Box("content", root, {0, 0}, {900, 1300});
    reef::Node* art = Box("packet", content, {0, 150}, {540, 690});
    AddSprite(art, "redpacket_big");
    AddBoldLabel(Box("title", art, {0, 230}, {420, 70}), "$getRp.title", 44, kGold);

    AddLabel(Box("rpCaption", art, {0, -90}, {420, 50}), "$getRp.caption", 34, kCream);
    reef::TextLabel* amount =
        AddBoldLabel(Box("rpText", art, {0, -155}, {420, 80}), "0", 64, kGold);

    reef::Node* bonus = Box("cashGrid", art, {0, -235}, {420, 64});
    AddSprite(Box("icon", bonus, {-60, 0}, {60, 60}), "icon_redpacket")->SetRaycastTarget(false);
    reef::TextLabel* cash =
        AddLabel(Box("cashText", bonus, {40, 0}, {160, 60}), "x899", 40, kCream);
    bonus->SetActive(false);

    // The note lies on the dimmed grid below the packet: a dark plate of its own keeps it
    // readable over the fish and the grid's lines.
    AddSprite(Box("notePlate", content, {0, -300}, {920, 110}), "tip_bg")->SetRaycastTarget(false);
    AddLabel(Box("note", content, {0, -300}, {860, 90}),
             "$getRp.note", 30, reef::Color::White());

    UIPopAnimate* pop = AnsweredPop(root, content, dark);
    auto* packet = root->AddComponent<UIGetRp>();
    packet->pop = pop;
    packet->cashGrid = bonus;
    packet->rpText = amount;
    packet->cashText = cash;

    reef::Node* get =
        CaptionedButton(content, "getBtn", {0, -430}, {360, 130}, "btn_yellow", "$getRp.get", 48);
    BindClick(get, packet, &UIGetRp::ClickGetBtn);

    reef::Node* close = Box("close", art, {250, 325}, {96, 96});
    AddSprite(close, "btn_close");
    BindClick(close, packet, &UIGetRp::Close);
    return root;
}
