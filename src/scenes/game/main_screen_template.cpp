/*
 * Builds the whole node tree of the main screen in code. Small helpers make the buttons, labels,
 * cells, counters and fly effects, and one function at the end lays them out from the top of the
 * screen to the bottom. The parts that change in play are stored as pointers in the fields of one
 * UIGameMain, and presses travel back to it as command names. Siblings added later lie above
 * earlier ones, so the order of the calls is also the drawing order.
 */
#include "scenes/game/main_screen_template.h"

#include <string>

#include "behaviours/bhv_sine.h"
#include "game_state/fish_item.h"
#include "main_screen/ui_dragable.h"
#include "main_screen/ui_drop_area.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text_label.h"
#include "pools/bhv_easy_pool.h"
#include "scenes/effects/effect_pools.h"
#include "scenes/game/extras_content.h"
#include "scenes/game/feel_content.h"
#include "scenes/game/pool_content.h"
#include "scenes/templates/popup_parts.h"
#include "ui_effects/ui_image_fly_to.h"
#include "ui_widgets/ui_roll_number.h"
#include "ui_widgets/ui_sine_color.h"
#include "ui_widgets/ui_switch_child.h"

using namespace popup_parts;
using reef::Color;
using reef::Node;
using reef::RectLayout;
using reef::Vec2;

namespace {

constexpr Color kWhite = Color::White();
constexpr Color kGoldText = Color::FromBytes(255, 226, 110);
constexpr Color kDeep = Color::FromBytes(20, 62, 110);

// A node whose centre sits `offset` from one anchor point of its parent (`anchor`, 0…1).
Node* At(const char* name, Node* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    // The pivot is set after Place, so the anchored position is written once more to measure from
    // the centre. Anchor {0.5, 1}, offset {0, -130} and height 260 put the centre 130 under the
    // parent's top edge, so the two top edges meet.
    Node* n = Node::Create(name, parent);
    RectLayout* r = RectLayout::GetOrAdd(n);
    r->Place(anchor, offset, size);
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition(offset);
    return n;
}

// Makes a bold label on a node of its own. It returns the label, so Lifted, OneLine and Params can
// wrap the call and the result can still be stored in a field of the screen.
reef::TextLabel* Label(Node* parent, const char* name, Vec2 at, Vec2 size, const char* text, int fontSize,
                       Color color, reef::TextAnchor align = reef::TextAnchor::MiddleCenter) {
    reef::TextLabel* t = AddLabel(Box(name, parent, at, size), text, fontSize, color);
    t->SetAlignment(align);
    t->SetStyle(reef::FontStyle::Bold);
    t->SetVerticalMode(reef::VerticalOverflow::Overflow);  // a tight box never drops the line
    return t;
}

// A soft drop shadow that keeps light text readable over the bright sea.
reef::TextLabel* Lifted(reef::TextLabel* t) {
    // The shadow sits on the label's own node, so it follows the text when the label is moved or
    // hidden.
    auto* s = t->GetNode()->AddComponent<reef::Shadow>();
    s->effectColor = Color::FromBytes(10, 40, 80, 150);
    s->effectDistance = {2, -3};
    return t;
}

// A button that passes its own name to the main screen's dispatcher.
Node* CommandButton(Node* parent, const char* name, const char* sprite, Vec2 anchor, Vec2 offset,
                    Vec2 size, UIGameMain* screen, const char* caption = nullptr) {
    Node* n = At(name, parent, anchor, offset, size);
    AddSprite(n, sprite);
    auto* b = n->AddComponent<reef::Button>();
    // The closure keeps its own copy of the name, since the click comes long after this call and
    // the caller's pointer need not last that long.
    std::string command = name;
    b->onClick.BindWith(screen, [command](UIGameMain& s) { s.ClickButtonDown(command); });
    // The caption's centre hangs 4 units below the button's lower edge: for a height of 140 that
    // is -74, with the edge at -70. It is 60 wider than the button to leave room for longer words.
    if (caption) Lifted(Label(n, "caption", {0, -size.y * 0.5f - 4}, {size.x + 60, 44}, caption, 30, kWhite));
    return n;
}

// A line of text that passes its own name to the dispatcher, like a command button.
void TextLink(Node* parent, const char* name, Vec2 anchor, Vec2 offset, const char* text, UIGameMain* screen) {
    Node* n = At(name, parent, anchor, offset, {200, 56});
    // The node has no image, so the label itself must take the touch for the button.
    Label(n, "text", {0, 0}, {200, 56}, text, 28, kDeep)->SetRaycastTarget(true);
    auto* b = n->AddComponent<reef::Button>();
    std::string command = name;
    b->onClick.BindWith(screen, [command](UIGameMain& s) { s.ClickButtonDown(command); });
}

// Builds one cell of the grid with all its layers, from the empty plate up to the level label. The
// overlays take no touches, so that drags and drops reach the cell's own graphic beneath them.
// Parts that depend on a fish start hidden or disabled.
void BuildCell(Node* grid, int i, Vec2 at) {
    Node* cell = Box("cell" + std::to_string(i), grid, at, {216, 216});
    AddSprite(cell, "cell_empty");  // the cell's own graphic takes drags and drops

    Node* light = Box("light", cell, {0, 0}, {216, 216});
    AddSprite(light, "cell_highlight")->SetRaycastTarget(false);
    light->SetActive(false);
    Node* hover = Box("hover", cell, {0, 0}, {232, 232});  // the cell under a dragged fish
    AddSprite(hover, "cell_hover")->SetRaycastTarget(false);
    hover->SetActive(false);

    Node* iconNode = Box("icon", cell, {0, 27.6f}, {120, 120});
    auto* icon = iconNode->AddComponent<reef::Image>();
    icon->SetRaycastTarget(false);
    // The image is off until the cell has a fish to show; no sprite is set here.
    icon->SetEnabled(false);
    auto* bob = iconNode->AddComponent<BrinUtils::BhvSine>();  // on while the fish is in the pool
    bob->movement = BrinUtils::BhvSine::vertical;
    bob->period = 2;
    bob->_magnitude = 8;
    bob->SetEnabled(false);
    // At home the fish rocks gently, each cell on a beat of its own; the icon turns about
    // its centre, so the cell and its drop area stay where they are.
    auto* idle = iconNode->AddComponent<BrinUtils::BhvSine>();
    // One sine moves the icon up and down and this one turns it, so the two never write the same
    // value. Cells 1 and 4 share the period 2.63, but their offsets 0.61 and 2.44 keep them out of
    // step.
    idle->movement = BrinUtils::BhvSine::eulerZ;
    idle->period = 2.4f + 0.23f * static_cast<float>(i % 3);
    idle->periodOffset = 0.61f * static_cast<float>(i);
    idle->_magnitude = 3;  // degrees

    Node* mask = Box("mask", cell, {0, 0}, {216, 216});
    AddSprite(mask, "cell_cover")->SetRaycastTarget(false);
    mask->SetActive(false);

    Node* flash = Box("flash", cell, {0, 27.6f}, {220, 220});  // the burst of light of a merge
    AddSprite(flash, "fx_glow")->SetRaycastTarget(false);
    flash->SetActive(false);

    Node* merge = AddSparkles(Box("mergeFx", cell, {0, 20}, {10, 10}), "fx_star", 18, 420, kGoldText);
    Node* buy = AddSparkles(Box("buyFx", cell, {0, 20}, {10, 10}), "fx_sparkle", 14, 360,
                            Color::FromBytes(190, 240, 255));

    // Back and out fill the same spot, so they are alternatives: with both active, out would lie
    // on top. Neither is bound to a click here; the cell's fishItem receives both buttons.
    Node* switchNode = Box("btnSwitch", cell, {0, -78}, {96, 60});
    Node* back = Box("back", switchNode, {0, 0}, {96, 60});
    AddSprite(back, "btn_back");
    auto* backBtn = back->AddComponent<reef::Button>();
    auto* glow = back->AddComponent<UISineColor>();  // the way back glows softly
    glow->period = 2;
    glow->targetColor = Color::FromBytes(255, 236, 150);
    Node* out = Box("out", switchNode, {0, 0}, {96, 60});
    AddSprite(out, "btn_out");
    auto* outBtn = out->AddComponent<reef::Button>();
    auto* sw = switchNode->AddComponent<UISwitchChild>();
    switchNode->SetActive(false);

    // The level label hides with the cell's fish, so it carries no backdrop of its own.
    Node* tag = Box("level", cell, {-38, 70}, {110, 36});  // inside the cell's rim
    reef::TextLabel* levelText = AddLabel(tag, "LV.1", 28, kDeep);
    levelText->SetStyle(reef::FontStyle::Bold);
    levelText->SetVerticalMode(reef::VerticalOverflow::Overflow);
    levelText->SetAlignment(reef::TextAnchor::MiddleLeft);
    tag->SetActive(false);

    // The index follows the order of building: 0 to 3 are the upper row, 4 to 7 the lower.
    auto* item = cell->AddComponent<fishItem>();
    item->icon = icon;
    item->index = i;
    item->mask = mask;
    item->partical = merge;
    item->buyPartical = buy;
    item->levelNumTex = levelText;
    item->btnSwitch = sw;
    item->backBtn = backBtn;
    item->outBtn = outBtn;
    item->lightOBJ = light;

    // Each cell is both a source and a target of drags, so the tag "fish" has to be the same on
    // both components. The dragged item is the icon, not the cell.
    auto* drag = cell->AddComponent<UIDragable>();
    drag->dragTag = "fish";
    drag->dragItem = iconNode;
    cell->AddComponent<UIDropArea>()->dragTags = {"fish"};
}

// A counter plate: backdrop, icon on its left, value label.
Node* CounterPlate(Node* parent, const char* name, Vec2 offset, const char* icon) {
    Node* plate = At(name, parent, {0, 1}, offset, {300, 78});
    AddSprite(plate, "counter_bg")->SetRaycastTarget(false);
    // The icon is centred on the plate's left edge (300 / 2 = 150), so half of it hangs outside.
    // Its node name matters: the fly effects look up "icon" as their target.
    Node* ic = Box("icon", plate, {-150, 2}, {86, 86});
    AddSprite(ic, icon)->SetRaycastTarget(false);
    return plate;
}

// Adds a pooled emitter that sends eight copies of the sprite towards `target`. The cache of ten
// covers one full burst with two to spare.
UIImageFlyTo* FlyEffect(Node* parent, const char* name, Vec2 offset, Node* target, const char* sprite) {
    Node* n = Box(name, parent, offset, {10, 10});
    n->AddComponent<BhvEasyPool>()->initCacheSize = 10;
    BuildFlyIcon(n, sprite);
    auto* fly = n->AddComponent<UIImageFlyTo>();
    fly->targetObject = target;
    fly->emitCount = 8;
    fly->duration = 0.8f;
    return fly;
}

// The dragon's flight after the unlock window: one picture, "icon(Clone)/dragonIcon" in the
// copy, flies from the middle of the screen to `target`.
UIImageFlyTo* DragonFlyEffect(Node* parent, Node* target) {
    Node* n = Box("dragonFly", parent, {0, 0}, {10, 10});
    n->AddComponent<BhvEasyPool>()->initCacheSize = 1;
    // Both node names belong to the path given above, so renaming either breaks a lookup by that
    // path. The picture gets no sprite here.
    Node* icon = Box("icon", n, {0, 0}, {320, 320});
    Node* picture = Box("dragonIcon", icon, {0, 0}, {320, 320});
    picture->AddComponent<reef::Image>()->SetRaycastTarget(false);
    auto* fly = n->AddComponent<UIImageFlyTo>();
    fly->targetObject = target;
    fly->emitCount = 1;
    fly->duration = 1.2f;
    // With both radii at zero the single picture starts exactly at the emitter instead of
    // scattered around it.
    fly->radiusMin = fly->radiusMax = 0;
    return fly;
}

// While an auto-merge runs its button lies under a cover with the countdown and the close
// button "closeAutoMixBtn".
void BuildAutoMixCover(Node* autoBtn, UIGameMain* screen) {
    // Needs a node made by CommandButton, which has already given it the button fetched here.
    screen->autoMixBtn = autoBtn->GetComponent<reef::Button>();
    Node* cover = Box("maskBg", autoBtn, {0, 0}, {130, 130});
    AddSprite(cover, "cell_cover");  // swallows touches meant for the button beneath
    cover->SetActive(false);
    screen->maskBg = cover;
    // As a child of the cover, the close button appears and disappears with it.
    CommandButton(cover, "closeAutoMixBtn", "btn_auto_close", {1, 1}, {-6, -6}, {64, 64}, screen);
    // The countdown is a child of the button, not of the cover, and is added after it. It
    // therefore draws above the cover, and hiding the cover does not hide it; its text starts
    // empty.
    screen->autoMixTimerTex = Lifted(Label(autoBtn, "autoMixTimerTex", {0, -4}, {130, 50}, "", 36, kWhite));
}

}  // namespace

Node* BuildMainScreenTemplate(Node* parent) {
    Node* root = WindowRoot("UIGameMain", parent);
    // Added before any part exists, because the buttons bind to it and every section below fills
    // its fields.
    auto* screen = root->AddComponent<UIGameMain>();

    Node* bg = Node::Create("bg", root);
    RectLayout::GetOrAdd(bg)->Stretch();
    auto* bgImage = bg->AddComponent<reef::Image>();
    bgImage->SetSprite(reef::Resources::LoadSprite("ui/bg_main"));

    // --- top: coins, cash, red packets
    Node* top = At("top", root, {0.5f, 1}, {0, -130}, {1080, 260});
    // The three plates are 300 wide and centred at 200, 560 and 890, so they span 50 to 350, 410
    // to 710 and 740 to 1040 of the panel's 1080.
    Node* coins = CounterPlate(top, "moneyRoot", {200, -90}, "icon_coin");
    screen->moneyNumTex = Lifted(OneLine(Label(coins, "moneyNumTex", {20, 0}, {230, 64}, "3000", 40, kWhite)));
    // Placed on the panel but centred under the coin plate: 540 - 340 = 200, the plate's own x.
    screen->addCoinsNumOneSecondTex =
        Lifted(OneLine(Label(top, "addCoinsNumOneSecondTex", {-340, -40}, {300, 44}, "+0/S", 30, kGoldText)));

    Node* cash = CounterPlate(top, "cashRoot", {560, -90}, "icon_cash");
    reef::TextLabel* cashRaw = OneLine(Label(cash, "cashNumRoll", {20, 10}, {230, 40}, "0", 32, kWhite));
    auto* cashRoll = cashRaw->GetNode()->AddComponent<UIRollNumber>();
    cashRoll->textLabel = cashRaw;
    screen->cashNumRoll = cashRoll;
    reef::TextLabel* cashYuan = OneLine(Label(cash, "casBighNumRoll", {20, -20}, {230, 28}, "", 22, kGoldText));
    auto* yuanRoll = cashYuan->GetNode()->AddComponent<UIRollNumber>();
    yuanRoll->textLabel = cashYuan;
    yuanRoll->valueType = UIRollNumber::FIXED_2;
    // The key is given without the `$` that marks a text key in a label. The upper cash line gets
    // neither a format nor a value type here and keeps the defaults of its roll.
    RollFormat(yuanRoll, "main.cashApprox");
    screen->casBighNumRoll = yuanRoll;

    Node* rp = CounterPlate(top, "rpRoot", {890, -90}, "icon_redpacket");
    reef::TextLabel* rpText = OneLine(Label(rp, "rpNumRoll", {20, 0}, {230, 64}, "0", 40, kWhite));
    auto* rpRoll = rpText->GetNode()->AddComponent<UIRollNumber>();
    rpRoll->textLabel = rpText;
    screen->rpNumRoll = rpRoll;

    CommandButton(top, "cashTxBtn", "btn_cash_tx", {0, 1}, {560, -172}, {150, 64}, screen);
    // These words belong on the button's face, so they are a separate label; CommandButton's own
    // caption would hang below it.
    Label(top->FindChild("cashTxBtn"), "text", {0, 2}, {140, 50}, "$main.cashTx", 30, kWhite);
    CommandButton(top, "set", "btn_set", {1, 1}, {-64, -192}, {96, 96}, screen);

    // --- the pool, with the side commands
    Node* pool = At("pool", root, {0.5f, 1}, {0, -550}, {1020, 500});
    AddSprite(pool, "pool_bg")->SetRaycastTarget(false);
    Node* bubble = Box("qipao", pool, {-60, 150}, {420, 150});
    AddSprite(bubble, "bubble_speech");
    auto* bubbleBtn = bubble->AddComponent<reef::Button>();
    bubbleBtn->onClick.BindWith(screen, [](UIGameMain& s) { s.ClickButtonDown("qipao"); });
    // The bubble's body, above its tail and inside its border.
    Label(bubble, "text", {0, 20}, {370, 88}, "$main.bubble", 28, kDeep);
    // The group lets one alpha value cover the bubble's picture and text together.
    screen->qipao = bubble->AddComponent<reef::CanvasGroup>();

    CommandButton(pool, "map", "btn_map", {0, 0.5f}, {95, 110}, {140, 140}, screen, "$main.map");
    CommandButton(pool, "activityBtn", "btn_activity", {0, 0.5f}, {95, -100}, {140, 140}, screen, "$main.dragons");
    CommandButton(pool, "TxPage", "btn_tx", {1, 0.5f}, {-95, 110}, {140, 140}, screen, "$main.tx");
    Node* levelUp = CommandButton(pool, "levelUpRpBtn", "btn_levelup_rp", {1, 0.5f}, {-95, -100}, {140, 140}, screen);
    // The amount takes the place where the neighbouring buttons have a caption, which is why this
    // button is made without one.
    screen->levelUpAwardNumTex = Lifted(Params(Label(levelUp, "levelUpAwardNumTex", {0, -86}, {200, 44}, "$unit.yuan", 32, kGoldText), {"6"}));

    // --- merge goal
    Node* goal = At("goal", root, {0.5f, 0}, {0, 1055}, {900, 110});
    screen->mixCountTex = Lifted(Params(Label(goal, "mixCountTex", {0, 26}, {800, 50}, "$main.mixGoal", 36, kWhite), {"8"}));
    // ProgressBar returns the image of the fill, so this field holds an image and not a slider
    // widget.
    screen->mixCountSlider = ProgressBar(goal, "barBg", "mixCountSlider", {-20, -24}, {720, 42}, "bar_fill");
    Node* packet = Box("redPacket", goal, {380, -20}, {72, 72});
    AddSprite(packet, "icon_redpacket")->SetRaycastTarget(false);

    // --- the grid
    Node* gridPanel = At("gridPanel", root, {0.5f, 0}, {0, 745}, {1010, 500});
    AddSprite(gridPanel, "grid_panel")->SetRaycastTarget(false);
    // The lower panels are measured from the bottom edge: commands 50 to 450, grid 495 to 995,
    // goal 1000 to 1110. The pool hangs from the top and ends 800 below it, so extra height opens
    // between pool and goal, and a root shorter than 1910 makes them overlap.
    Node* grid = Box("fishGrid", gridPanel, {0, 0}, {960, 460});
    // Cell 5 has column 5 % 4 = 1 and is in the lower row, so it lands at {-120, -115}. Steps of
    // 240 and 230 leave gaps of 24 and 14 between cells of 216.
    for (int i = 0; i < 8; ++i) BuildCell(grid, i, {-360.0f + 240.0f * (i % 4), i < 4 ? 115.0f : -115.0f});
    screen->fishGrid = grid;

    // --- bottom commands
    Node* bottom = At("bottom", root, {0.5f, 0}, {0, 250}, {1080, 400});
    Node* del = At("delete", bottom, {0, 0.5f}, {130, -40}, {150, 150});
    AddSprite(del, "btn_delete");
    screen->deleteBtnEffect = del->AddComponent<reef::UIEffect>();
    screen->deleteBtnEffect->SetFlashColor(Color::FromBytes(255, 80, 80));
    // The tip hangs on the panel, not on the picture: 540 - 410 = 130 puts it straight under the
    // delete button.
    Lifted(Label(bottom, "deleteTip", {-410, -130}, {200, 40}, "$main.deleteTip", 26, kWhite));

    Node* buy = CommandButton(bottom, "buy", "btn_buy", {0.5f, 0.5f}, {0, -40}, {400, 160}, screen);
    screen->buyBtnEffect = buy->AddComponent<reef::UIEffect>();  // grey while it cannot buy
    // Without this only the button's own picture would turn grey, while the fish, the coin and the
    // texts kept their colours.
    screen->buyBtnEffect->SetAffectsChildren(true);
    // The screen scales the picture by level (×2 for the first levels); the holder keeps
    // that inside the button.
    Node* picHolder = Box("picHolder", buy, {-120, 6}, {96, 96});
    // At double scale the picture measures 96 × 2 × 0.62, about 119, which fits the button's
    // height of 160.
    picHolder->SetLocalScale({0.62f, 0.62f, 1});
    Node* pic = Box("fishPic", picHolder, {0, 0}, {96, 96});
    auto* picImage = pic->AddComponent<reef::Image>();
    picImage->SetRaycastTarget(false);
    screen->butFishBtnImage = picImage;
    // The prefix ends at x = 45 and the number's box begins there (80 - 35), so longer numbers
    // grow to the right and the prefix stays put.
    Label(buy, "lvPrefix", {0, 30}, {90, 44}, "LV.", 32, kWhite, reef::TextAnchor::MiddleRight);
    screen->buyFishBtnLevelTex = Label(buy, "buyFishBtnLevelTex", {80, 30}, {70, 44}, "1", 36, kWhite,
                                       reef::TextAnchor::MiddleLeft);
    Node* coin = Box("coin", buy, {-10, -28}, {46, 46});
    AddSprite(coin, "icon_coin")->SetRaycastTarget(false);
    screen->fishBtnTex = Label(buy, "fishBtnTex", {100, -28}, {160, 50}, "200", 38, kGoldText,
                               reef::TextAnchor::MiddleLeft);

    CommandButton(bottom, "shop", "btn_shop", {1, 0.5f}, {-130, -40}, {150, 150}, screen, "$main.shop");
    Node* autoBtn = CommandButton(bottom, "autoBtn", "btn_auto", {0, 0.5f}, {130, 140}, {130, 130}, screen, "$main.autoMix");
    // The badge goes on before the cover, so that the cover lies over it while an auto-merge runs.
    AutoMixBadge(autoBtn);
    BuildAutoMixCover(autoBtn, screen);
    Node* speed = CommandButton(bottom, "speedUp", "btn_speed", {1, 0.5f}, {-130, 140}, {130, 130}, screen, "$main.speedUp");

    // The two documents, small along the bottom edge.
    TextLink(root, "yonghu", {0.5f, 0}, {-130, 38}, "$main.agreement", screen);
    TextLink(root, "yisi", {0.5f, 0}, {130, 38}, "$main.privacy", screen);

    // --- fly effects, above everything else
    Node* flies = Node::Create("flies", root);
    RectLayout::GetOrAdd(flies)->Stretch();
    // The targets are found by name among nodes built above, so this section has to come after the
    // counters and the pool.
    screen->coinFLY = FlyEffect(flies, "coinFLY", {0, -230}, coins->FindChild("icon"), "icon_coin");
    screen->cashFly = FlyEffect(flies, "cashFly", {0, 200}, cash->FindChild("icon"), "icon_cash");
    screen->rpFly = FlyEffect(flies, "rpFly", {0, 200}, rp->FindChild("icon"), "icon_redpacket");
    screen->dragonFly = DragonFlyEffect(flies, pool->FindChild("activityBtn"));
    // These builders extend finished panels, so they run last. BuildPoolContent also appends its
    // touch cover to the root, and only after the buttons can that cover lie over them.
    BuildExtrasContent(gridPanel, speed, screen);
    BuildPoolContent(pool, root, screen);
    BuildFeelContent(root, flies, screen);
    return root;
}
