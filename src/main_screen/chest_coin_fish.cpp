// UIGameMain, the timed extras: the chest that drops into an empty cell every 100 s of play
// and opens into a fish, the coin fish offered after a short purchase (its window, its one
// swim and its leap out of the pool), and the per-frame timers of both.
#include <string>
#include <vector>

#include "core_utils/my_random.h"
#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/config_manager.h"
#include "game_state/game_save.h"
#include "game_windows/ui_coin_fish.h"
#include "game_state/fish_item.h"
#include "main_screen/fish_poor_manager.h"
#include "main_screen/hint_bubble.h"
#include "main_screen/speed_up.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/tween/tweens.h"
#include "pools/easy_pool_mgr.h"
#include "sound/audio_manager.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_framework/ui_manager.h"

namespace {

constexpr reef::Vec3 kDropFrom{0, 40, 0};
constexpr float kDropSeconds = 0.5f;
constexpr float kShakeSeconds = 0.7f;
constexpr float kRevealDelay = 0.5f;
constexpr float kCoinFishLeapSeconds = 1.7f;
constexpr float kCoinFishOffer = 6;  // × the buy button's price

// Without an audio manager the sound is skipped and the caller carries on.
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

// The empty cells (code -1), in cell order; a random one of them, or -1.
int RandomEmptyCell() {
    // levelNowList must hold at least kCellCount entries, as its size is not checked here.
    const SaveData& d = GameSave::Data();
    int empty[kCellCount];
    int count = 0;
    for (int i = 0; i < kCellCount; ++i)
        if (d.levelNowList[i] == kCellEmpty) empty[count++] = i;
    // The upper bound has to be exclusive, since empty[count] is not filled. With no empty cell,
    // -1 is returned before a random number is drawn.
    return count == 0 ? -1 : empty[BrinUtils::MyRandom::Range(0, count)];
}

// The tween is returned so that the click handlers can start the opening when the shake completes.
reef::Tween Shake(reef::Node* n) {
    return reef::tween::ShakePosition(n, kShakeSeconds, reef::Vec3{10, 10, 10},
                                      {.vibrato = 40, .randomness = 90, .snapping = false, .fadeOut = true});
}

}  // namespace

bool UIGameMain::IsSpeedUp() const {
    const speedUp* s = speedItem.Get();
    return s && s->isSpeedUp;
}

void UIGameMain::TickChestAndCoinFish(float dt) {
    if (isComposing) {
        _chestTime += dt;
        if (_chestTime >= waitForOpenDuration) {
            // Cleared before the call, because CheckOpenChest sets the flag again when the grid is
            // full; clearing it afterwards would end the chests.
            isComposing = false;
            _chestTime = 0;
            CheckOpenChest();
        }
    }
    // While set, this flag means that the cool-down after a coin fish click is running. Its end
    // only clears the flag and drops nothing.
    if (isCanHaveCoinFish) {
        _coinFishTime += dt;
        if (_coinFishTime >= waitForOpenDuration) {
            isCanHaveCoinFish = false;
            _coinFishTime = 0;
        }
    }
}

void UIGameMain::PlayBhvParticle(const char* type, reef::Vec3 worldPosition, reef::Node* parent) {
    PlayPooledEffect(type, worldPosition, parent);
}

void UIGameMain::DropIntoCell(reef::Node* button, int index) {
    fishItem* cell = Cell(index);
    if (!button || !cell) return;
    // The parent is set first because the positions below are local to the cell: the button falls
    // from 40 units above the cell's origin down to it.
    button->SetParent(cell->GetNode(), false);
    // Taken at once, so RandomEmptyCell can't give the same cell to the other extra while this one
    // is still falling.
    GameSave::Data().levelNowList[index] = kCellOccupied;  // saved with the next action
    button->SetLocalPosition(kDropFrom);
    button->SetActive(true);
    button->SetAsLastSibling();
    reef::tween::MoveLocalTo(button, {0, 0, 0}, kDropSeconds);
}

// ------------------------------------------------------------------ the chest

void UIGameMain::CheckOpenChest() {
    const int cell = RandomEmptyCell();
    if (cell < 0) {
        // A full grid now must not end the chests for the run: the timer starts again.
        isComposing = true;
        return;
    }
    boxIndex = cell;
    UISwitchChild* box = boxBtn.Get();
    if (!box) return;
    chestOpening_.Reset();  // a new chest: no opening of an old one may land on it
    DropIntoCell(box->GetNode(), cell);
    box->index(0);
}

bool UIGameMain::ChestInCell() const {
    const UISwitchChild* box = boxBtn.Get();
    const fishItem* cell = Cell(boxIndex);
    return box && cell && box->GetNode()->ActiveSelf() && box->GetNode()->Parent() == cell->GetNode() &&
           GameSave::Data().levelNowList[boxIndex] == kCellOccupied;
}

void UIGameMain::ClickBoxBtn() {
    UISwitchChild* box = boxBtn.Get();
    if (!box || !ChestInCell()) return;
    // Taps until the chest has turned into its fish open nothing more.
    const uint32_t take = chestOpening_.TryTake();
    if (take == 0) return;
    reef::Handle<UIGameMain> self(this);
    Shake(box->GetNode()).WhenCompleted([self, take] {
        UIGameMain* s = self.Get();
        UISwitchChild* b = s ? s->boxBtn.Get() : nullptr;
        if (!b || !s->chestOpening_.Holds(take)) return;
        if (!s->ChestInCell()) {
            s->chestOpening_.Release(take);
            return;
        }
        PlaySound("openBox");
        HintBubble::MarkTried(TriedFeature::Chest);
        b->index(1);
        s->isComposing = true;  // the next 100 s start now
        s->StartRoutine(s->DoBoxOpenAni(take));
        s->PlayBhvParticle(E_EasyPollType::BoxOpen, b->GetNode()->Position(), s->GetNode());
    });
}

reef::Routine UIGameMain::DoBoxOpenAni(uint32_t take) {
    co_await reef::WaitSeconds{kRevealDelay};
    if (!chestOpening_.Holds(take)) co_return;
    // The fish goes only where the chest still is: never over a fish put there meanwhile.
    const bool landed = ChestInCell();
    if (UISwitchChild* box = boxBtn.Get()) box->GetNode()->SetActive(false);
    if (landed) {
        SaveData& d = GameSave::Data();
        const int level =
            d.unLockLevel <= 3 ? 0 : BrinUtils::MyRandom::Range(d.unLockLevel - 4, d.unLockLevel - 2);
        d.levelNowList[boxIndex] = level;
        GameSave::Save();
    }
    chestOpening_.Release(take);
    RefreshFish(false);
}

// ------------------------------------------------------------------ the coin fish

void UIGameMain::CheckGetCoinFish() {
    const int cell = RandomEmptyCell();
    if (cell < 0) return;
    reef::Node* button = coinFishBtn.Get();
    if (!button) return;
    isHaveCoinFish = true;
    coinFishIndex = cell;
    coinFishOpening_.Reset();
    DropIntoCell(button, cell);
    if (reef::Node* parts = button->Child(0)) {
        for (const auto& part : parts->Children()) part->SetActive(true);
    }
}

bool UIGameMain::CoinFishInCell() const {
    const reef::Node* button = coinFishBtn.Get();
    const fishItem* cell = Cell(coinFishIndex);
    return isHaveCoinFish && button && cell && button->ActiveSelf() && button->Parent() == cell->GetNode() &&
           GameSave::Data().levelNowList[coinFishIndex] == kCellOccupied;
}

void UIGameMain::ClickCoinFishBtn() {
    reef::Node* button = coinFishBtn.Get();
    if (!button || !CoinFishInCell()) return;
    // Taps until its window is up open no second window (and so pay nothing twice).
    const uint32_t take = coinFishOpening_.TryTake();
    if (take == 0) return;
    reef::Handle<UIGameMain> self(this);
    Shake(button).WhenCompleted([self, take] {
        UIGameMain* s = self.Get();
        reef::Node* b = s ? s->coinFishBtn.Get() : nullptr;
        if (!b || !s->coinFishOpening_.Holds(take)) return;
        if (!s->CoinFishInCell()) {
            s->coinFishOpening_.Release(take);
            return;
        }
        PlaySound("openBox");
        s->isCanHaveCoinFish = true;  // the 100-second cool-down starts
        s->_coinFishTime = 0;
        s->StartRoutine(s->DoCoinFishAni(take));
        s->PlayBhvParticle(E_EasyPollType::BoxOpen, b->Position(), s->GetNode());
    });
}

reef::Routine UIGameMain::DoCoinFishAni(uint32_t take) {
    co_await reef::WaitSeconds{kRevealDelay};
    if (!coinFishOpening_.Holds(take)) co_return;
    // The window's backdrop covers the coin fish from here on: the latch can go.
    coinFishOpening_.Release(take);
    if (!CoinFishInCell()) co_return;
    UIManager* ui = UIManager::Instance();
    UICoinFish* window = ui ? ui->OpenWindow<UICoinFish>() : nullptr;
    if (!window) co_return;
    const double amount = kCoinFishOffer * ConfigManager::GetFishDataForIndex(buyLevel).price;
    reef::Handle<UIGameMain> self(this);
    window->Init(amount, [self] {
        UIGameMain* s = self.Get();
        // Only the coin fish's own cell is emptied, and only while the coin fish is in it.
        if (!s || !s->CoinFishInCell()) return;
        reef::Node* button = s->coinFishBtn.Get();
        reef::Node* parts = button->Child(0);
        if (reef::Node* collected = parts ? parts->Child(1) : nullptr) collected->SetActive(false);
        if (FishPoorManager* pool = FishPoorManager::instance.Get()) pool->CreatCoinFishToPool();
        button->SetActive(false);
        GameSave::Data().levelNowList[s->coinFishIndex] = kCellEmpty;
        GameSave::Save();
        s->isHaveCoinFish = false;
    });
}

void UIGameMain::DoJumpCoinFish(reef::Node* obj) {
    reef::Node* start = coinFishJumpStart.Get();
    reef::Node* icon = start ? start->Child(0) : nullptr;
    reef::Node* land = endJumpPos.Get();
    if (!icon || !land) {
        reef::Node::Destroy(obj);
        return;
    }
    icon->SetPosition(pos);
    icon->SetActive(true);
    icon->SetLocalEuler({0, 0, 0});
    PlaySound("outPool");
    if (reef::Node* fx = start->Child(1)) {
        fx->SetActive(true);
        if (auto* ps = fx->GetComponent<reef::ParticleSystem>()) ps->Play();
    }
    reef::tween::RotateTo(icon, {0, 0, 50}, kCoinFishLeapSeconds);
    reef::tween::JumpTo(icon, land->Position(), 180, 1, kCoinFishLeapSeconds)
        .WithEase(reef::Ease::Linear)
        .WhenCompleted([swimmer = reef::Handle<reef::Node>(obj), iconHandle = reef::Handle<reef::Node>(icon)] {
            reef::Node::Destroy(swimmer.Get());
            BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::GetFlyCoin, true);
            if (reef::Node* i = iconHandle.Get()) i->SetActive(false);
        });
}
