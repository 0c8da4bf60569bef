#include "main_screen/first_steps_guide.h"

#include <algorithm>
#include <cmath>

#include "game_state/config_manager.h"
#include "game_state/game_save.h"
#include "game_state/fish_item.h"
#include "main_screen/ui_dragable.h"
#include "main_screen/ui_game_main.h"
#include "platform/core/time.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "window_framework/ui_manager.h"

namespace {

constexpr float kTapPeriod = 1.1f;   // one tap on the buy button
constexpr float kDragPeriod = 2.2f;  // fade in, slide from one fish to its twin, rest, fade out
constexpr float kPoolPeriod = 2.4f;  // fade in, tap the wave button, rise with the fish, fade out
constexpr reef::Vec3 kTapOffset{36, -44, 0};  // the fingertip rests just below-right of the centre
// On the buy button the fingertip rests on its upper half: the hand hangs below its tip, and
// lower down it would cover the document links along the screen's bottom edge.
constexpr reef::Vec3 kBuyTapOffset{36, 52, 0};

// A save that shows progress a newcomer cannot have: it has merged before.
bool HasMerged(const SaveData& d) {
    return d.unLockLevel > 0 || d.mixCount > 0 || d.mixTargetCount > 8;
}

bool HasPoolFish(const SaveData& d) {
    return d.cellNowNum > 0 || std::find(d.levelNowList.begin(), d.levelNowList.end(), kCellInPool) != d.levelNowList.end();
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void FirstStepsGuide::Store(Step s) {
    step_ = s;
    clock_ = 0;
    reef::Settings::SetInt(kKey, s);
}

void FirstStepsGuide::BoughtFish() {
    if (step_ == ShowBuy) Store(ShowMerge);
}

void FirstStepsGuide::MergedFish() {
    if (step_ == ShowBuy || step_ == ShowMerge) Store(HasPoolFish(GameSave::Data()) ? Done : ShowPool);
    if (step_ == Done) GetNode()->SetActive(false);
}

void FirstStepsGuide::SentFishToPool() {
    // Only the pool step ends here: the pool before the first merge leaves the merge to learn.
    if (step_ != ShowPool) return;
    Store(Done);
    GetNode()->SetActive(false);
}

void FirstStepsGuide::OnStart() {
    const SaveData& d = GameSave::Data();
    if (reef::Settings::Has(kKey))
        step_ = static_cast<Step>(std::clamp(reef::Settings::GetInt(kKey), 0, 3));
    else
        Store(HasMerged(d) ? Done : ShowBuy);
    // A fish already on the grid means the first purchase was made (and its step maybe not
    // stored when the game stopped right then).
    if (step_ == ShowBuy && std::any_of(d.levelNowList.begin(), d.levelNowList.end(), [](int c) { return c >= 0; }))
        Store(ShowMerge);
    if (step_ == ShowMerge && HasMerged(d)) Store(ShowPool);
    // The step is stored before the fish swims; a quit between the two finds it swimming.
    if (step_ == ShowPool && HasPoolFish(d)) Store(Done);
    started_ = true;
    if (step_ == Done) GetNode()->SetActive(false);
}

bool FirstStepsGuide::FindPair(int& from, int& to) const {
    const std::vector<int>& cells = GameSave::Data().levelNowList;
    for (int a = 0; a < kCellCount; ++a) {
        if (cells[a] < 0) continue;
        for (int b = a + 1; b < kCellCount; ++b) {
            if (cells[b] == cells[a]) {
                from = a;
                to = b;
                return true;
            }
        }
    }
    return false;
}

void FirstStepsGuide::Place(reef::Vec3 fingertip, float alpha, float press) {
    GetNode()->SetPosition(fingertip);
    const float s = 1.0f - 0.12f * press;
    GetNode()->SetLocalScale({s, s, 1});
    if (reef::Image* h = hand.Get()) h->SetColor(h->GetColor().WithAlpha(alpha));
}

void FirstStepsGuide::OnUpdate() {
    if (!started_ || step_ == Done) return;
    reef::Image* h = hand.Get();
    if (!h) return;
    clock_ += reef::Time::DeltaTime();
    // The hand steps aside while the player drags a fish, and while a window dims the
    // screen: what it points at is out of reach then.
    const UIManager* windows = UIManager::Instance();
    bool visible = !UIDragable::IsAnyDragging && !(windows && windows->IsDimmingWindowOpen());
    if (step_ == ShowPool)
        visible = visible && ShowPoolGesture();
    else if (!(step_ == ShowMerge && ShowMergeGesture()))
        ShowBuyGesture(visible);
    h->SetEnabled(visible);
}

bool FirstStepsGuide::ShowMergeGesture() {
    int from = -1, to = -1;
    UIGameMain* s = screen.Get();
    fishItem* a = s && FindPair(from, to) ? s->Cell(from) : nullptr;
    fishItem* b = a ? s->Cell(to) : nullptr;
    if (!a || !b) {
        shownFrom_ = shownTo_ = -1;
        return false;
    }
    if (from != shownFrom_ || to != shownTo_) clock_ = 0;  // a new pair: start the gesture over
    shownFrom_ = from;
    shownTo_ = to;
    const float t = std::fmod(clock_, kDragPeriod);
    const float move = SmoothStep((t - 0.35f) / 1.2f);
    const float alpha = std::min(SmoothStep(t / 0.3f), 1.0f - SmoothStep((t - 1.85f) / 0.3f));
    reef::Vec3 pa = a->GetNode()->Position() + kTapOffset * 0.5f;
    reef::Vec3 pb = b->GetNode()->Position() + kTapOffset * 0.5f;
    Place(pa + (pb - pa) * move, alpha, t > 0.2f && t < 1.7f ? 1.0f : 0.0f);
    return true;
}

bool FirstStepsGuide::ShowPoolGesture() {
    // The best fish on the grid goes first: it earns the most.
    const std::vector<int>& cells = GameSave::Data().levelNowList;
    int cell = -1;
    for (int i = 0; i < kCellCount; ++i)
        if (cells[i] >= 0 && (cell < 0 || cells[i] > cells[cell])) cell = i;
    UIGameMain* s = screen.Get();
    fishItem* f = cell >= 0 && s ? s->Cell(cell) : nullptr;
    reef::Button* wave = f ? f->outBtn.Get() : nullptr;
    if (!wave || !wave->GetNode()->ActiveInHierarchy()) {
        shownFrom_ = -1;
        return false;
    }
    if (cell != shownFrom_) clock_ = 0;
    shownFrom_ = cell;
    const float t = std::fmod(clock_, kPoolPeriod);
    const reef::Vec3 tap = wave->GetNode()->Position() + kTapOffset * 0.5f;
    // After the tap the hand rises from the cell towards the water, as the fish will.
    const reef::Node* water = pool.Get();
    const reef::Vec3 rise = water ? water->Position() : tap + reef::Vec3{0, 500, 0};
    const float move = SmoothStep((t - 0.9f) / 1.0f);
    const float alpha = std::min(SmoothStep(t / 0.3f), 1.0f - SmoothStep((t - 2.0f) / 0.3f));
    const float press = t > 0.35f && t < 0.75f ? 1.0f : 0.0f;
    Place(tap + (rise - tap) * move, alpha, press);
    return true;
}

void FirstStepsGuide::ShowBuyGesture(bool& visible) {
    // Nothing to merge yet: the next fish comes from the buy button, while one fits.
    const SaveData& d = GameSave::Data();
    UIGameMain* s = screen.Get();
    const bool room = std::find(d.levelNowList.begin(), d.levelNowList.end(), kCellEmpty) != d.levelNowList.end();
    const int level = s ? s->buyLevel : 0;
    const bool affordable = d.coins >= ConfigManager::PriceOf(level);
    reef::Node* buy = buyButton.Get();
    visible = visible && buy && room && affordable;
    if (buy) {
        const float wave = 0.5f + 0.5f * std::sin(clock_ * 2.0f * 3.14159265f / kTapPeriod);
        Place(buy->Position() + kBuyTapOffset + reef::Vec3{wave * 18, -wave * 18, 0}, 1.0f, 1.0f - wave);
    }
}
