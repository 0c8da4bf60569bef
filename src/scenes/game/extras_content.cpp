/*
 * Adds the chest button, the coin-fish button and the speed-up countdown to nodes the caller has
 * already made, and hands them to the screen through its boxBtn, coinFishBtn and speedItem fields.
 * Both buttons and the countdown text are left inactive, so none of them shows until something
 * activates it.
 */
#include "scenes/game/extras_content.h"

#include "main_screen/speed_up.h"
#include "main_screen/ui_game_main.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "ui_widgets/ui_switch_child.h"

using namespace popup_parts;
using reef::Color;
using reef::Node;

void BuildExtrasContent(Node* gridPanel, Node* speedButton, UIGameMain* screen) {
    // The chest: closed, then open for a moment before its fish appears.
    Node* box = Box("boxBtn", gridPanel, {0, 0}, {180, 180});
    AddSprite(Box("closed", box, {0, 0}, {150, 140}), "chest_closed");
    AddSprite(Box("open", box, {0, 6}, {150, 150}), "chest_open");
    auto* boxSwitch = box->AddComponent<UISwitchChild>();
    BindClick(box, screen, &UIGameMain::ClickBoxBtn);
    box->SetActive(false);
    screen->boxBtn = boxSwitch;

    // The coin fish: a blinking glow behind the golden fish.
    Node* coin = Box("coinFishBtn", gridPanel, {0, 0}, {180, 180});
    Node* parts = Box("parts", coin, {0, 0}, {180, 180});
    Node* glow = Box("glow", parts, {0, 0}, {220, 220});
    // At 220 units the glow reaches 20 past each side of the 180-unit button, so as a raycast
    // target it would catch touches outside the button's own box.
    AddSprite(glow, "fx_glow")->SetRaycastTarget(false);
    auto* glowGroup = glow->AddComponent<reef::CanvasGroup>();
    glow->AddComponent<timerFade>()->obj = glowGroup;
    AddSprite(Box("fish", parts, {0, 0}, {150, 120}), "coin_fish");
    BindClick(coin, screen, &UIGameMain::ClickCoinFishBtn);
    coin->SetActive(false);
    screen->coinFishBtn = coin;

    // The speed-up: the button's own component, the countdown above its face (below the
    // caption sits the shop button).
    auto* speed = speedButton->AddComponent<speedUp>();
    // Looks up a Button already on the node, so the caller must have added it before this runs;
    // otherwise the lookup finds none.
    speed->button = speedButton->GetComponent<reef::Button>();
    Node* count = Box("speedTimeTex", speedButton, {0, 88}, {200, 44});
    reef::TextLabel* text = AddBoldLabel(count, "00:60", 34, Color::FromBytes(255, 226, 110));
    text->SetVerticalMode(reef::VerticalOverflow::Overflow);
    auto* shadow = count->AddComponent<reef::Shadow>();
    shadow->effectColor = Color::FromBytes(10, 40, 80, 150);
    shadow->effectDistance = {2, -3};
    count->SetActive(false);
    speed->text = text;
    screen->speedItem = speed;
}
