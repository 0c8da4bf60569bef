/*
 * Runs the unlock window from opening to close. Init, InitGrantedDragon and ShowQueued set the
 * picture, the title and the close action, then Show starts the merge animation as a routine. The
 * window closes through ClickGetBtn, which credits the gift first, or through Close directly;
 * `closing` lets one of them through per opening. `queued_` ties the window to the front of the
 * save's unlockQueue, and Settle removes that entry once.
 */
#include "game_windows/ui_unlock.h"

#include "game_state/game_text.h"

#include <utility>
#include <vector>

#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/config_manager.h"
#include "game_state/dragons.h"
#include "game_state/game_manager.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "platform/core/node.h"
#include "platform/core/routine.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "sound/audio_manager.h"
#include "window_framework/ui_manager.h"
#include "window_framework/ui_pop_animate.h"

namespace {

constexpr float kRowY = 70;                         // the copies' height in the window
constexpr float kApart = 280;                       // their start, left and right of the centre
// The row of a dragon is its kind plus this: kind 0 reads row 34, kind 4 row 38.
constexpr int kFirstDragonRow = kMaxFishLevel + 1;  // configuration rows 34 … 38: the dragons

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

void Picture(reef::Image* image, std::shared_ptr<const reef::Sprite> sprite, bool nativeSize) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    if (nativeSize) image->SetNativeSize();
}

std::shared_ptr<const reef::Sprite> BigFish(int level) {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetBigFishSpriteFromIndex(level) : nullptr;
}

reef::Node* NodeOf(reef::Component* c) { return c ? c->GetNode() : nullptr; }

}  // namespace

// Entries from kQueuedDragon up carry a dragon's kind as the offset: kQueuedDragon + 2 shows kind
// 2. Lower entries are fish levels.
void UIUnlock::ShowQueued(int entry) {
    if (entry >= kQueuedDragon)
        InitGrantedDragon(entry - kQueuedDragon);
    else
        Init(entry);
    // Set last, because both Init methods reset queued_ to -1; set earlier, the entry would never
    // leave the queue.
    queued_ = entry;
}

// The exchange makes a second call return false, so the get button and the close it triggers
// cannot remove two entries. The front must still equal the entry shown, or the queue is left
// alone. Saving is up to the caller.
bool UIUnlock::Settle() {
    const int entry = std::exchange(queued_, -1);
    std::vector<int>& queue = GameSave::Data().unlockQueue;
    if (entry < 0 || queue.empty() || queue.front() != entry) return false;
    queue.erase(queue.begin());
    return true;
}

void UIUnlock::Init(int level) {
    queued_ = -1;
    if (level > kMaxFishLevel) {
        SaveData& d = GameSave::Data();
        // The dragon is counted and saved before anything is shown, so it is kept even if the
        // window is never closed. InitGrantedDragon must therefore not count it again.
        int kind = GrantDragon(d);
        GameSave::Save();
        InitGrantedDragon(kind);
        return;
    }
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    // Clears the flight a dragon shown earlier may have left, which Close would otherwise run for
    // this fish.
    action = nullptr;
    Picture(icon.Get(), BigFish(level), true);
    // Levels count from 0 but are shown from 1, so level 5 reads "LV6". The copies that merge are
    // one level lower, here 4.
    if (reef::TextLabel* t = nameTex.Get())
        t->SetText("LV" + std::to_string(level + 1) + " " + FishName(ConfigManager::GetFishDataForIndex(level).fishId,
                                                                      ConfigManager::GetFishDataForIndex(level).name));
    levelNow = level;
    Show(level - 1);
}

void UIUnlock::InitGrantedDragon(int kind) {
    queued_ = -1;
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    GameManager* gm = GameManager::Instance();
    Picture(icon.Get(), gm ? gm->GetDragonSprite(kind) : nullptr, false);  // keeps the node's size
    // Holds just the kind and looks the main screen up at the close, so no pointer to that window
    // is kept while this one is open.
    action = [kind] {
        UIManager* ui = UIManager::Instance();
        if (MainScreenWindow* main = ui ? ui->GetWindow<MainScreenWindow>() : nullptr) main->DragonFly(kind);
    };
    if (reef::TextLabel* t = nameTex.Get())
        ShowText(t, "unlock.blessing",
                 {FishName(ConfigManager::GetFishDataForIndex(kind + kFirstDragonRow).fishId,
                           ConfigManager::GetFishDataForIndex(kind + kFirstDragonRow).name)});
    // A dragon comes from merging two fish of the last level, so the copies show that level.
    // levelNow keeps its value from the last fish.
    Show(kMaxFishLevel);
}

void UIUnlock::Show(int merged) {
    closing = false;
    // The title is hidden by scale, and the animation grows it back at its end.
    if (reef::Node* title = NodeOf(nameTex.Get())) title->SetLocalScale({0, 0, 0});
    Picture(icon1.Get(), BigFish(merged), true);
    Picture(icon2.Get(), BigFish(merged), true);
    StartRoutine(MergeAnimation());
}

// Timeline in seconds: the copies grow from 0 to 0.5, fly to the centre and flash until 1.0, then
// vanish in the burst; at 1.4 the big picture appears and the title grows. Each wait matches the
// tweens before it, so a changed duration needs its wait changed too.
reef::Routine UIUnlock::MergeAnimation() {
    // Routines stop with this window's node; the handles cover parts removed on their own.
    const reef::Handle<reef::Image> copies[] = {icon1, icon2};
    if (reef::Node* big = NodeOf(icon.Get())) big->SetActive(false);
    for (int side = 0; side < 2; ++side) {
        reef::Node* n = NodeOf(copies[side].Get());
        if (!n) continue;
        n->SetActive(true);
        n->SetLocalScale({0, 0, 0});
        reef::tween::ScaleTo(n, 1, 0.5f).WithEase(reef::Ease::OutBack);
        n->SetLocalPosition({side == 0 ? -kApart : kApart, kRowY, 0});
    }
    co_await reef::WaitSeconds{0.5f};
    for (const auto& h : copies) {
        reef::Image* c = h.Get();
        if (!c) continue;
        reef::tween::MoveLocalTo(c->GetNode(), {0, kRowY, 0}, 0.5f).WithEase(reef::Ease::InBack);
        DoFlash(c, 1, 0.5f);
    }
    co_await reef::WaitSeconds{0.5f};
    for (const auto& h : copies) {
        reef::Image* c = h.Get();
        if (!c) continue;
        // Nothing at the start of a run resets the colour factor, so it is sent back to 0 here for
        // the next opening.
        DoFlash(c, 0, 0.5f);
        c->GetNode()->SetActive(false);
    }
    if (reef::ParticleSystem* burst = system.Get()) burst->Play();
    co_await reef::WaitSeconds{0.4f};
    if (reef::Node* title = NodeOf(nameTex.Get()))
        reef::tween::ScaleTo(title, 1, 0.5f).WithEase(reef::Ease::InOutBack);
    if (reef::Node* big = NodeOf(icon.Get())) big->SetActive(true);
}

// Starts from the factor the effect has at the time, so a flash can be turned round midway.
// Without an image or a UIEffect on its node an empty tween comes back.
reef::Tween UIUnlock::DoFlash(reef::Image* image, float value, float duration) {
    reef::Node* n = NodeOf(image);
    reef::UIEffect* effect = n ? n->GetComponent<reef::UIEffect>() : nullptr;
    if (!effect) return {};
    reef::Handle<reef::UIEffect> e(effect);
    return reef::tween::ValueTo<float>([e] { return e ? e->ColorFactor() : 0.0f; },
                                       [e](float f) {
                                           if (e) e->SetColorFactor(f);
                                       },
                                       value, duration)
        .WithTarget(n);
}

// Draws a kind without counting it; Init does both through GrantDragon.
int UIUnlock::RandomDragon() const { return DrawDragonKind(GameSave::Data().dragonNumList); }

void UIUnlock::ClickGetBtn() {
    if (closing) return;
    PlaySound("jump");
    Wallet::Credit(kGift, WalletReason::UnlockGift);
    // Settling here makes the Settle in Close return false, so Close does not save a second time.
    Settle();
    GameSave::MarkDirty();  // the gift and its window leaving the queue, in one write
    BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::GetFlyCoin, true);
    Close();
}

// Also the last step of ClickGetBtn. The flag is set before anything else, so a second press
// during the out-animation neither repeats the award check nor sends another dragon.
void UIUnlock::Close() {
    if (closing) return;
    closing = true;
    PlaySound("click");
    if (Settle()) GameSave::Save();
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
    if (GameManager* gm = GameManager::Instance()) gm->CheckLevelUpToAward(levelNow);
    if (action) action();
}
