#include "scenes/templates/shop_template.h"

#include <string>

#include "game_state/save_data.h"
#include "game_windows/ui_shop.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;
using reef::Node;
using reef::Vec2;

namespace {

constexpr Vec2 kView{880, 1100};  // the visible part of the list
// The list is taller than its rows by the view less the rows' resting offset, so that at
// its resting place (UIShop::kTopOfList) the first row touches the top of the view; the
// space below the last row holds the footer.
constexpr float kListHeight = -2 * UIShop::kTopOfList + kView.y;
constexpr reef::Color kPrice = reef::Color::White();

void BuildRow(Node* list, int level) {
    float y = kListHeight * 0.5f - UIShop::kRowHeight * (level + 0.5f);
    Node* row = Box("item" + std::to_string(level), list, {0, y}, {860, UIShop::kRowHeight - 12});
    AddSprite(row, "row_bg");  // takes the drags that scroll the list
    auto* item = row->AddComponent<fishShopItem>();

    Node* holder = Box("iconHolder", row, {-330, 0}, {160, 160});
    holder->SetLocalScale({0.85f, 0.85f, 1});
    Node* icon = Box("icon", holder, {0, 0}, {96, 96});
    item->icon = icon->AddComponent<reef::Image>();
    item->icon->SetRaycastTarget(false);

    TextBox(row, "lvPrefix", {-170, 30}, {70, 50}, "LV.", 34, kInk, reef::TextAnchor::MiddleRight)
        ->SetStyle(reef::FontStyle::Bold);
    item->levelTex =
        TextBox(row, "levelTex", {-85, 30}, {100, 50}, "1", 38, kInk, reef::TextAnchor::MiddleLeft);
    item->levelTex->SetStyle(reef::FontStyle::Bold);
    item->name = ShrinkToFit(
        TextBox(row, "name", {-105, -32}, {260, 50}, "", 36, kInk, reef::TextAnchor::MiddleLeft));

    // The buy button: a green look when buyable, a grey one with a lock when not; the
    // price shows on both.
    Node* buy = Box("buyBtn", row, {270, 0}, {260, 110});
    item->buyBtn = buy->AddComponent<reef::Button>();
    Node* looks = Box("btnSiwtch", buy, {0, 0}, {260, 110});
    Node* locked = Box("locked", looks, {0, 0}, {260, 110});
    AddSprite(locked, "btn_grey");
    AddSprite(Box("lock", locked, {-98, 0}, {40, 48}), "icon_lock")->SetRaycastTarget(false);
    AddSprite(Box("buyable", looks, {0, 0}, {260, 110}), "btn_green");
    item->btnSiwtch = looks->AddComponent<UISwitchChild>();
    AddSprite(Box("coin", buy, {-42, 2}, {48, 48}), "icon_coin")->SetRaycastTarget(false);
    reef::TextLabel* price =
        TextBox(buy, "price", {52, 4}, {140, 60}, "200", 38, kPrice, reef::TextAnchor::MiddleLeft);
    price->SetStyle(reef::FontStyle::Bold);
}

}  // namespace

Node* BuildShopTemplate(Node* parent) {
    Node* root = WindowRoot("UIShop", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$shop.title", {960, 1400});

    Node* view = Box("scroll", panel, {0, -20}, kView);
    AddSprite(view, "panel_inner");
    view->AddComponent<reef::RectMask>();
    Node* list = Box("list", view, {0, UIShop::kTopOfList}, {kView.x, kListHeight});
    for (int level = 0; level < kMaxFishLevel + 1; ++level) BuildRow(list, level);
    float footerY = kListHeight * 0.5f - UIShop::kRowHeight * (kMaxFishLevel + 1) - 60;
    TextBox(list, "footer", {0, footerY}, {800, 60}, "$shop.footer", 32,
            kInk, reef::TextAnchor::MiddleCenter);
    auto* scroll = view->AddComponent<reef::ScrollView>();
    scroll->content = reef::RectLayout::Of(list);
    scroll->horizontal = false;

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* shop = root->AddComponent<UIShop>();
    shop->pop = pop;
    shop->content = list;

    CloseButton(panel, shop, &UIShop::Close);
    return root;
}
