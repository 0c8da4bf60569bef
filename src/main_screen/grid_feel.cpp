// How the grid feels in the hand: the buy button greys while it cannot buy, the cell a fish
// is dragged from hides its label and buttons, the cell under the finger lights up, a fish
// let go where nothing takes it glides home, bought and merged fish pop in, and a sale
// shows its amount over the bin with the coins flying from there.
#include <cmath>

#include "core_utils/string_tool.h"
#include "game_state/config_manager.h"
#include "game_state/game_save.h"
#include "game_state/fish_item.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "ui_effects/ui_image_fly_to.h"
#include "ui_widgets/ui_switch_child.h"

namespace {

constexpr reef::Vec3 kIconRest{0, 27.6f, 0};
constexpr float kSnapSeconds = 0.18f;  // the glide home of a fish let go outside
constexpr float kPopSeconds = 0.3f;

void Show(reef::Node* n, bool on) {
    if (n && n->ActiveSelf() != on) n->SetActive(on);
}

template <class C>
reef::Node* NodeOf(const reef::Handle<C>& h) {
    C* c = h.Get();
    return c ? c->GetNode() : nullptr;
}

reef::Node* IconNode(fishItem* cell) { return cell ? NodeOf(cell->icon) : nullptr; }

}  // namespace

bool UIGameMain::CanBuyNow() const {
    const SaveData& d = GameSave::Data();
    bool room = false;
    for (int code : d.levelNowList) room = room || code == kCellEmpty;
    return room && d.coins >= ConfigManager::PriceOf(buyLevel);
}

void UIGameMain::RefreshBuyLook() {
    reef::UIEffect* e = buyBtnEffect.Get();
    if (!e) return;
    const float grey = CanBuyNow() ? 0.0f : 1.0f;
    if (e->EffectFactor() != grey) e->SetEffectFactor(grey);
}

void UIGameMain::OnCellHover(fishItem* cell, bool on) {
    if (!cell) return;
    // The cell the fish came from is its home, not a target.
    if (on && cell == dragFrom_.Get()) return;
    Show(cell->GetNode()->FindChild("hover"), on);
}

void UIGameMain::SnapBack(fishItem* cell, reef::Vec3 fromWorld) {
    reef::Node* icon = IconNode(cell);
    if (!icon) return;
    reef::tween::KillTweensOf(icon, true);
    icon->SetPosition(fromWorld);
    reef::tween::MoveLocalTo(icon, kIconRest, kSnapSeconds).WithEase(reef::Ease::OutCubic).WithId(icon);
}

void UIGameMain::PopIcon(fishItem* cell, bool flash) {
    reef::Node* icon = IconNode(cell);
    if (!icon) return;
    if (flash) {
        icon->SetLocalScale({1, 1, 1});
        reef::tween::PunchScale(icon, {0.35f, 0.35f, 0}, kPopSeconds + 0.1f, 6, 0.6f);
        if (reef::Node* glow = cell->GetNode()->FindChild("flash")) {
            reef::tween::KillTweensOf(glow);
            glow->SetActive(true);
            glow->SetAsLastSibling();
            glow->SetLocalScale({0.5f, 0.5f, 1});
            auto* img = glow->GetComponent<reef::Image>();
            if (img) img->SetColor(img->GetColor().WithAlpha(1));
            reef::tween::ScaleTo(glow, 1.6f, kPopSeconds + 0.1f);
            reef::Handle<reef::Node> g(glow);
            if (img)
                reef::tween::FadeTo(img, 0, kPopSeconds + 0.1f).WithTarget(glow).WhenCompleted([g] {
                    if (reef::Node* n = g.Get()) n->SetActive(false);
                });
        }
        // The label and buttons stay above the flash.
        if (reef::Node* sw = NodeOf(cell->btnSwitch)) sw->SetAsLastSibling();
        if (reef::Node* label = NodeOf(cell->levelNumTex)) label->SetAsLastSibling();
    } else {
        icon->SetLocalScale({0.2f, 0.2f, 1});
        reef::tween::ScaleTo(icon, 1.0f, kPopSeconds).WithEase(reef::Ease::OutBack);
    }
}

void UIGameMain::ShowSale(double amount) {
    reef::Node* rise = saleAmount.Get();
    reef::Node* bin = NodeOf(deleteBtnEffect);
    if (!rise || !bin) return;
    if (reef::Node* text = rise->FindChild("text"))
        if (auto* label = text->GetComponent<reef::TextLabel>())
            label->SetText("+" + BrinUtils::StringTool::FormatKMBT(amount, "F0"));
    reef::tween::KillTweensOf(rise);
    // Over the bin's face, rising only as far as stays under the auto-merge caption above it.
    const reef::Vec3 start = bin->Position() + reef::Vec3{0, 10, 0};
    rise->SetActive(true);
    rise->SetAsLastSibling();
    rise->SetPosition(start);
    reef::tween::MoveTo(rise, start + reef::Vec3{0, 40, 0}, 0.9f).WithEase(reef::Ease::OutCubic);
    if (auto* group = rise->GetComponent<reef::CanvasGroup>()) {
        group->SetAlpha(1);
        reef::Handle<reef::Node> r(rise);
        reef::tween::FadeTo(group, 0, 0.35f).WithDelay(0.6f).WithTarget(rise).WhenCompleted([r] {
            if (reef::Node* n = r.Get()) n->SetActive(false);
        });
    }
    if (UIImageFlyTo* fly = coinFLY.Get()) {
        reef::Node* target = fly->targetObject.Get();
        fly->Emit(bin->Position(), target ? target->Position() : fly->GetNode()->Position(), 0, 0.0f);
    }
}
