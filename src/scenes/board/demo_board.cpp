/*
 * Runs a merge board on top of the kit's base board and slot, supplying the purse, the stored
 * state, the labels and the slot pictures. The purse is read from the settings store on creation,
 * grows in memory each frame and is written back when its whole-coin part changes. Each redraw
 * ends by keeping a snapshot of the slots and the next buy rank, which the late update compares
 * with the live data. A slot draws a signed level: below zero a chest, zero empty, above zero a
 * rank.
 */
#include "scenes/board/demo_board.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/time.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/services/sprite_atlas.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_parts.h"

using ComposeSystem::ComposeConfig;
using ComposeSystem::ComposeMessage;

namespace board_scene {

const char* MessageText(ComposeMessage m) {
    switch (m) {
        case ComposeMessage::NO_GOLD: return "金币不足";
        case ComposeMessage::NO_SPACE: return "棋盘已满";
        case ComposeMessage::MAX_COMPOSE_LEVEL: return "已是最高等级";
        case ComposeMessage::LIMIT_COMPOSE_LEVEL: return "已达等级上限";
        case ComposeMessage::BUY_COMPOSE_ITEM_SUCCESS: return "购买成功";
    }
    return "";
}

// ---------------------------------------------------------------- board

int DemoComposeBoard::HighestComposeLevel() const { return reef::Settings::GetInt(kHighestKey, 1); }
void DemoComposeBoard::SetHighestComposeLevel(int value) { reef::Settings::SetInt(kHighestKey, value); }

void DemoComposeBoard::SetGold(double value) {
    gold_ = value;
    // Gold is stored as text: a float would lose the pennies of a large balance.
    reef::Settings::SetString(kGoldKey, fmt::format("{}", value));
    ShowGold();
}

std::string DemoComposeBoard::ComposeBoardJson() const { return reef::Settings::GetString(kJsonKey); }
void DemoComposeBoard::SetComposeBoardJson(const std::string& value) {
    reef::Settings::SetString(kJsonKey, value);
}

void DemoComposeBoard::OnCreate() {
    // A stored purse that is not a whole, finite, non-negative number starts afresh.
    const std::string stored = reef::Settings::GetString(kGoldKey);
    char* end = nullptr;
    const double g = std::strtod(stored.c_str(), &end);
    // strtod stops at the first character it cannot read, so "12x" leaves `end` short and is
    // refused. The empty test is needed because an empty text also ends where it starts. "inf"
    // parses in full and falls to the isfinite test.
    const bool whole = !stored.empty() && end == stored.c_str() + stored.size();
    gold_ = whole && std::isfinite(g) && g >= 0 ? g : kStartGold;
    // Every entry to the board pays the time away (the kit arms its check on the first one).
    firstEnterCheck = true;
}

void DemoComposeBoard::OnGetOfflineReward(double reward) {
    if (reef::TextLabel* m = messageLabel.Get(); m && reward > 0)
        m->SetText(fmt::format("离线收益 {:.0f}", reward));
}

void DemoComposeBoard::OnUpdate() {
    const float dt = reef::Time::DeltaTime();
    if (composeData.speedUpTime > 0) composeData.speedUpTime = std::max(0.0f, composeData.speedUpTime - dt);
    // Income is credited in memory each frame; the store is written once per whole coin.
    gold_ += ProduceGold * dt;
    // From 99.6, a gain of 0.5 gives 100.1: the floors 99 and 100 differ, so SetGold stores the
    // balance and shownGold_ catches up. A further 0.3 changes no floor and stays in memory.
    if (std::floor(gold_) != std::floor(shownGold_)) SetGold(gold_);
}

void DemoComposeBoard::OnLateUpdate() {
    // Whatever changed the board this frame, the player sees it before it is drawn.
    if (drawn_ && (composeData.slots != drawnSlots_ || composeData.buyNextItemRank != drawnRank_)) RedrawBoard();
}

void DemoComposeBoard::OnDisable() {
    // Stamped before SaveBoard, so that the data already holds the time of leaving when it is
    // saved.
    composeData.exitTimeStamp = NowMilliseconds();
    SaveBoard();
}

void DemoComposeBoard::ShowGold() {
    shownGold_ = gold_;
    // Floored first because {:.0f} rounds: 99.7 would otherwise read as 100.
    if (reef::TextLabel* l = goldLabel.Get()) l->SetText(fmt::format("金币 {:.0f}", std::floor(gold_)));
}

void DemoComposeBoard::RefreshUIButtons() {
    // Called at the end of every redraw: the slots are drawn as the data stands.
    drawnSlots_ = composeData.slots;
    drawnRank_ = composeData.buyNextItemRank;
    // Until the first redraw the snapshot describes nothing on screen, so OnLateUpdate waits for
    // this flag.
    drawn_ = true;
    ShowGold();
    if (reef::TextLabel* l = incomeLabel.Get()) l->SetText(fmt::format("每秒 {:.0f}", ProduceGold));
    if (reef::TextLabel* l = buyLabel.Get())
        l->SetText(fmt::format("购买 Lv.{} · {:.0f}", composeData.buyNextItemRank,
                               ComposeConfig::GetComposeData(composeData.buyNextItemRank).cost));
}

void DemoComposeBoard::OnBoardComposeMessage(ComposeMessage message) {
    if (reef::TextLabel* l = messageLabel.Get()) l->SetText(MessageText(message));
}

// ---------------------------------------------------------------- slot

void DemoComposeSlot::OnCreate() {
    slotIcon = this;
    BaseComposeSlot::OnCreate();
}

void DemoComposeSlot::Init(int level) {
    if (reef::Image* b = back.Get())
        b->SetColor(level > 0 ? ComposeConfig::GetCommposeSlotColor(level) : reef::Color::FromBytes(40, 70, 110));
    if (reef::Image* p = picture.Get()) {
        p->GetNode()->SetActive(level != 0);
        if (level < 0) {
            p->SetSprite(popup_parts::UiSprite("chest_closed"));
        } else if (level > 0) {
            // Ranks cycle through 34 sprite names: rank 1 takes "0", rank 34 takes "33" and rank
            // 35 takes "0" again. Without the atlas the sprite is set to null, so no earlier
            // rank's picture stays.
            auto atlas = reef::Resources::LoadAtlas("atlas/fish_icons", reef::IfMissing::Quiet);
            p->SetSprite(atlas ? atlas->GetSprite(std::to_string((level - 1) % 34)) : nullptr);
        }
    }
    if (reef::TextLabel* r = rankLabel.Get()) r->SetText(level > 0 ? std::to_string(level) : level < 0 ? "宝箱" : "");
}

void DemoComposeSlot::OpenChest() {
    BaseComposeSlot::OpenChest();
    if (IsChestType() && !isComposing) CheckOpenChest();
}

void DemoComposeSlot::ComposeAnimate(int a, int b, int nextRank) {
    BaseComposeSlot::ComposeAnimate(a, b, nextRank);
    if (reef::TextLabel* r = rankLabel.Get()) r->SetText(std::to_string(nextRank));
    reef::Node* icon = itemIcon.Get();
    // FinishCompose has to run on this path too: without an icon there is no tween whose end could
    // call it.
    if (!icon) {
        FinishCompose(nextRank);
        return;
    }
    reef::tween::KillTweensOf(icon, true);
    // The slot may be gone when the tween completes, so the callback holds a handle and checks it
    // instead of capturing `this`.
    reef::Handle<DemoComposeSlot> self(this);
    reef::tween::PunchScale(icon, {0.35f, 0.35f, 0}, 0.25f, 10, 1).WhenCompleted([self, nextRank] {
        if (DemoComposeSlot* s = self.Get()) s->FinishCompose(nextRank);
    });
}

void DemoComposeSlot::OnAreaOverlap(reef::Node*, reef::Node*, bool state) {
    if (reef::Node* h = highlight.Get()) h->SetActive(state);
}

}  // namespace board_scene
