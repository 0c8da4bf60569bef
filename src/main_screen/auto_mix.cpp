// Auto-merge: for three minutes the main screen merges equal fish by itself, one pair
// every 0.6 s, flying one fish onto the other as if the player had dragged it.
//
// The player keeps the grid meanwhile. A flight is only a picture until it lands: the
// merge itself is the ordinary drop handler, run when both cells still hold what was
// chosen and no hand is on them, so an automatic merge meeting a manual drop on the same
// cells can neither copy nor lose a fish.
#include <cmath>
#include <cstdio>

#include "game_state/game_save.h"
#include "game_state/fish_item.h"
#include "main_screen/hint_bubble.h"
#include "main_screen/ui_dragable.h"
#include "main_screen/ui_game_main.h"
#include "platform/core/time.h"
#include "platform/services/datetime_text.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"

namespace {

constexpr double kRunSeconds = 180;  // one auto-merge lasts three minutes
constexpr int kCycles = 300;         // 300 × 0.6 s: three minutes without a single merge
constexpr float kCycleWait = 0.6f;
constexpr float kAfterMergeWait = 0.7f;
constexpr float kFlightSeconds = 0.3f;
constexpr reef::Vec3 kIconRest{0, 27.6f, 0};  // where a cell's icon sits (as after a drag)

bool InHand(const fishItem* f) {
    auto* drag = f ? f->GetComponent<UIDragable>() : nullptr;
    return drag && drag->isDragging;
}

void SetText(const reef::Handle<reef::TextLabel>& label, const std::string& text) {
    if (reef::TextLabel* t = label.Get()) t->SetText(text);
}

}  // namespace

void UIGameMain::ClickAutoMixBtn() {
    HintBubble::MarkTried(TriedFeature::AutoMix);
    if (isAutoMix) StopRoutine(autoMixCor);  // one merging routine at a time
    if (reef::Button* b = autoMixBtn.Get()) b->SetInteractable(false);
    GameSave::Data().autoMixEndTime = reef::FormatDateTime(reef::WallClock::Now().AddSeconds(kRunSeconds));
    GameSave::Save();
    if (reef::Node* cover = maskBg.Get()) cover->SetActive(true);
    isAutoMix = true;
    autoTime = 0;
    autoMixCor = StartRoutine(AutoMixAni());
}

void UIGameMain::StopAutoMix() {
    if (autoMixCor == 0) return;  // never started
    isAutoMix = false;
    StopRoutine(autoMixCor);
    reef::tween::KillTweensOf(static_cast<const reef::Object*>(this));  // a fish in the air
    ReturnFlyingIcon();                                                 // goes home unmerged
    if (reef::Button* b = autoMixBtn.Get()) b->SetInteractable(true);
    if (reef::Node* cover = maskBg.Get()) cover->SetActive(false);
    SetText(autoMixTimerTex, "");
}

void UIGameMain::AutoMixCountdown() {
    autoTime += reef::Time::DeltaTime();
    if (autoTime < 1) return;
    autoTime = 0;
    auto end = reef::ParseDateTime(GameSave::Data().autoMixEndTime);
    double remaining = end ? end->SecondsSince(reef::WallClock::Now()) : 0;
    // The end time is stored to the second; the shown second counts up to it, so the
    // first text after a second is 02:59 and the last one 00:00.
    int left = remaining > 0 ? static_cast<int>(std::ceil(remaining - 1e-6)) : 0;
    int minutes = left / 60 % 60, seconds = left % 60;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    SetText(autoMixTimerTex, text);
    if (seconds <= 0 && minutes <= 0) {
        isAutoMix = false;
        StopAutoMix();
    }
}

reef::Routine UIGameMain::AutoMixAni() {
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        co_await reef::WaitSeconds{kCycleWait};
        std::array<int, 2> pair = FindIndexInList();
        if (pair[0] < 0) continue;
        fishItem* a = Cell(pair[0]);
        fishItem* b = Cell(pair[1]);
        if (!a || !b || InHand(a) || InHand(b)) continue;  // the player's hand comes first
        DoAutoMoveAni(a, b);
        co_await reef::WaitSeconds{kAfterMergeWait};
    }
}

std::array<int, 2> UIGameMain::FindIndexInList() const {
    std::array<int, 2> pair{-1, -1};
    const std::vector<int>& cells = GameSave::Data().levelNowList;
    int n = static_cast<int>(cells.size());
    for (int i = 0; i < n; ++i) {
        if (cells[i] < 0) continue;  // empty, in the pool, chest or coin fish
        for (int j = 0; j < n; ++j) {
            if (j != i && cells[j] == cells[i]) {
                pair = {i, j};
                break;
            }
        }
    }
    return pair;
}

void UIGameMain::DoAutoMoveAni(fishItem* itemA, fishItem* itemB) {
    reef::Image* iconA = itemA ? itemA->icon.Get() : nullptr;
    reef::Image* iconB = itemB ? itemB->icon.Get() : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!iconA || !iconB || !ui || autoFlyFrom) return;
    int level = GameSave::Data().levelNowList[itemA->index];
    reef::Node* flying = iconA->GetNode();
    flying->SetParent(ui->GetNode(), true);
    flying->SetAsLastSibling();
    autoFlyFrom = itemA;
    autoFlyTo = itemB;
    reef::Handle<UIGameMain> self(this);
    reef::tween::MoveTo(flying, iconB->GetNode()->Position(), kFlightSeconds)
        .WithId(static_cast<const reef::Object*>(this))
        .WhenCompleted([self, level] {
            if (UIGameMain* s = self.Get()) s->LandAutoMove(level);
        });
}

void UIGameMain::LandAutoMove(int level) {
    fishItem* a = autoFlyFrom.Get();
    fishItem* b = autoFlyTo.Get();
    ReturnFlyingIcon();
    if (!a || !b) return;
    const std::vector<int>& cells = GameSave::Data().levelNowList;
    // Both cells must still hold the chosen level, and neither may be in the player's hand.
    bool unchanged = cells[a->index] == level && cells[b->index] == level && !InHand(a) && !InHand(b);
    if (!unchanged) {
        RefreshFish(false);  // the cell shows what it holds now
        return;
    }
    if (reef::Image* icon = a->icon.Get()) icon->SetEnabled(false);
    OnDragEnd(a, b);
}

void UIGameMain::ReturnFlyingIcon() {
    fishItem* a = autoFlyFrom.Get();
    autoFlyFrom.Reset();
    autoFlyTo.Reset();
    if (!a) return;
    reef::Image* icon = a->icon.Get();
    if (!icon) return;
    reef::Node* node = icon->GetNode();
    auto* drag = a->GetComponent<UIDragable>();
    if (drag && drag->isDragging) {
        drag->cacheParent = a->GetNode();  // the player holds it: the drop brings it home
        return;
    }
    node->SetParent(a->GetNode(), false);
    node->SetAsLastSibling();
    node->SetLocalPosition(kIconRest);
}
