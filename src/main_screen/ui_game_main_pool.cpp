// UIGameMain, the pool: sending a cell's fish into the pool and taking it back, the
// start-up placement of the saved pool fish, the leap and the lap display.
#include <cmath>

#include "game_state/game_text.h"
#include <string>

#include "core_utils/my_random.h"
#include "core_utils/string_tool.h"
#include "events/global_event.h"
#include "game_state/config_manager.h"
#include "game_state/game_manager.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "main_screen/first_steps_guide.h"
#include "game_state/fish_item.h"
#include "main_screen/hint_bubble.h"
#include "main_screen/fish_poor_manager.h"
#include "main_screen/ui_game_main.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "pools/bhv_easy_pool.h"
#include "sound/audio_manager.h"

namespace {

constexpr float kJumpPower = 180;
constexpr float kPlaceInterval = 0.5f;  // seconds between the saved swimmers at start-up

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

void PlaySplash(reef::Node* fx, reef::Vec3 at) {
    if (!fx) return;
    fx->SetPosition(at);
    fx->SetActive(true);
    if (auto* ps = fx->GetComponent<reef::ParticleSystem>()) ps->Play();
}

FishPoorManager* Pool() { return FishPoorManager::instance.Get(); }

}  // namespace

// A lap pays reward × seconds: with a reward of 10 and a stored lap of 9.6000004, 9600.0004 rounds
// to 9600, the lap becomes 9.6 and the amount 96, or 192 during the speed-up.
double UIGameMain::LapAmount(int level) const {
    const CSVFishData row = ConfigManager::GetFishDataForIndex(level);
    // The table's lap times are decimal seconds; drop the single-precision tail (9.6 is
    // stored as 9.6000004) so a lap pays exactly reward × lap.
    const double lap = std::round(static_cast<double>(row.hour) * 1000.0) / 1000.0;
    double amount = row.reward * lap;
    if (IsSpeedUp()) amount *= 2;
    return amount;
}

// Child order is the link to the cells: entry i of both lists belongs to cell i, so reordering the
// children in the scene would give cells each other's icons and splashes. Clearing first keeps a
// repeated call from doubling the entries.
void UIGameMain::CollectPoolParts() {
    jumpIconList.clear();
    listPartical.clear();
    if (reef::Node* take = jumpIcon.Get()) {
        pos = take->Position();
        for (const auto& icon : take->Children()) {
            icon->SetActive(false);
            jumpIconList.emplace_back(icon.get());
        }
    }
    if (reef::Node* land = endJumpPos.Get())
        for (const auto& fx : land->Children()) listPartical.emplace_back(fx.get());
}

void UIGameMain::DragFishToPool(fishItem* item) {
    if (!item || item->index < 0 || item->index >= kCellCount) return;
    SaveData& d = GameSave::Data();
    // The stored code decides: a second tap on a cell whose fish is already swimming (or a
    // cell redrawn since) sends nothing more.
    const int code = d.levelNowList[item->index];
    if (code < 0 || code != item->level) return;
    // The refusal comes before the first write, so a fish that finds no room leaves the save and
    // its cell as they were.
    if (d.cellNowNum > kCellCount) {
        ShowTip("tip.poolFull");
        return;
    }
    // Two lists share the cell's index: the cell gets the pool marker while fishInPoorList keeps
    // the level. A level 5 fish in cell 2 leaves kCellInPool in levelNowList[2] and 5 in
    // fishInPoorList[2], from which InitFishInPoor knows at the next start that it swims.
    d.levelNowList[item->index] = kCellInPool;
    d.fishInPoorList[item->index] = item->level;
    d.cellNowNum += 1;
    PlaySound("inPoor");
    if (FishPoorManager* pool = Pool()) pool->CreateFishToPool(item);
    GameSave::Save();
    RefreshFish(false);
    HintBubble::MarkTried(TriedFeature::Pool);
    if (FirstStepsGuide* g = guide.Get()) g->SentFishToPool();
}

void UIGameMain::ClickFishBtn(fishItem* item) {
    if (!item || item->index < 0 || item->index >= kCellCount) return;
    SaveData& d = GameSave::Data();
    // Only a fish that is in the pool comes back, and only once.
    if (d.levelNowList[item->index] != kCellInPool) return;
    // Undoes the three writes of DragFishToPool. The level comes from the cell component, so
    // item->level must still hold the fish's level while the save shows the pool marker. The -1
    // matters too: InitFishInPoor takes zero or more as a swimmer.
    d.levelNowList[item->index] = item->level;
    d.fishInPoorList[item->index] = -1;
    d.cellNowNum -= 1;
    GameSave::Save();
    RefreshFish(false);
    if (FishPoorManager* pool = Pool()) pool->DeleteFish(item);
    // The fish may be taken back in mid-leap; without this its icon would stay visible on the way
    // to the landing point.
    KillJumpAni(item);
}

// Only moves and hides the icon; no tween is stopped here, so a leap's completion callback can
// still arrive afterwards. EndJumpAni copes with that by checking the swimmer first.
void UIGameMain::KillJumpAni(fishItem* item) {
    if (!item || item->index < 0 || item->index >= static_cast<int>(jumpIconList.size())) return;
    if (reef::Node* icon = jumpIconList[item->index].Get()) {
        icon->SetPosition(pos);
        icon->SetActive(false);
    }
}

void UIGameMain::DoJumpAni(reef::Node* obj, fishItem* item) {
    if (!obj || !item || item->index < 0 || item->index >= static_cast<int>(jumpIconList.size())) return;
    reef::Node* icon = jumpIconList[item->index].Get();
    reef::Node* land = endJumpPos.Get();
    if (!icon || !land) return;
    // The icon is reused for each leap of its cell and EndJumpAni only hides it, so it still lies
    // at the landing point of the last one.
    icon->SetPosition(pos);
    icon->SetActive(true);
    if (auto* link = icon->GetComponent<fishColliderItem>()) link->item = item;
    if (auto* img = icon->GetComponent<reef::Image>()) {
        GameManager* gm = GameManager::Instance();
        img->SetSprite(gm ? gm->GetJunmpSpriteFromIndex(item->level) : nullptr);
        img->SetNativeSize();
    }
    // The last leap left the icon turned to 50 degrees; without the reset the next RotateTo would
    // have nothing left to turn.
    icon->SetLocalEuler({0, 0, 0});

    const float lap = ConfigManager::GetFishDataForIndex(item->level).hour;
    PlaySound("outPool");
    reef::Node* splash = item->index < static_cast<int>(listPartical.size()) ? listPartical[item->index].Get() : nullptr;
    PlaySplash(splash, pos);

    // Works out to 0.2 × lap - 0.2 seconds, so slower fish also leap more slowly: a lap of 10
    // gives 1.8 s, a lap of 6 gives 1.0 s. At a lap of 1 the duration reaches zero, so the table's
    // laps must be longer than that.
    const float d = 1.8f + (10 - lap) * -0.2f;
    reef::tween::RotateTo(icon, {0, 0, 50}, d);
    // Two handles: the callback fits the function's own storage, so a leap allocates nothing.
    reef::tween::JumpTo(icon, land->Position(), kJumpPower, 1, d)
        .WithEase(reef::Ease::Linear)
        .WhenCompleted([self = reef::Handle<UIGameMain>(this), swimmer = reef::Handle<reef::Node>(obj)] {
            if (UIGameMain* s = self.Get()) s->EndJumpAni(swimmer.Get());
        });
}

void UIGameMain::EndJumpAni(reef::Node* obj) {
    // A swimmer taken back meanwhile left with its icon (KillJumpAni).
    const fishItem* item = obj ? obj->GetComponent<fishItem>() : nullptr;
    if (!item) return;
    // DoJumpAni does not hide the swimmer itself; whoever starts the leap does, and this is where
    // it becomes visible again.
    obj->SetActive(true);
    const int i = item->index;
    reef::Node* land = endJumpPos.Get();
    if (land && i >= 0 && i < static_cast<int>(listPartical.size())) PlaySplash(listPartical[i].Get(), land->Position());
    if (i >= 0 && i < static_cast<int>(jumpIconList.size()))
        if (reef::Node* icon = jumpIconList[i].Get()) icon->SetActive(false);
    PlaySound("inPoor");
}

void UIGameMain::FlyCoinAni(int level) {
    PlaySound("jump");
    reef::Node* parent = endPos.Get();
    BhvEasyPool* texts = parent ? parent->GetComponent<BhvEasyPool>() : nullptr;
    reef::Node* text = texts ? texts->Get() : nullptr;

    // Each lap pays what the income line promises: reward per second over the lap's seconds.
    const double amount = LapAmount(level);
    // The coins are credited before the label is checked, so a missing label or pool costs the
    // player only the floating text, not the lap's pay.
    Wallet::Credit(amount, WalletReason::Lap);
    FlyCoin(true);

    if (!text) return;
    text->SetLocalScale(reef::Vec3::One());
    // The random offsets spread the labels from about 100 to 150 across and 0 to 50 up, so laps
    // ending close together stay readable.
    const float a = static_cast<float>(BrinUtils::MyRandom::Range(0, 50));
    const float b = static_cast<float>(BrinUtils::MyRandom::Range(0, 50));
    text->SetLocalPosition({100 + a, b, 0});
    if (auto* t = text->GetComponent<reef::TextLabel>()) t->SetText("+" + BrinUtils::StringTool::FormatKMBT(amount, "F0"));
    auto* group = text->GetComponent<reef::CanvasGroup>();
    // A label from the pool was faded to 0 by its last flight and would be invisible without this.
    if (group) group->SetAlpha(1);
    reef::Sequence seq = reef::tween::NewSequence();
    seq.Append(reef::tween::ScaleTo(text, 1, 0.8f));
    if (group) seq.Insert(0.5f, reef::tween::FadeTo(group, 0, 0.5f));
    seq.Insert(0.5f, reef::tween::MoveLocalYTo(text, b + 50, 0.6f));
    // Shifts the whole sequence by 0.1 s: the fade then runs from 0.6 to 1.1 s and the rise from
    // 0.6 to 1.2 s, after which the label goes back to its pool.
    seq.PrependInterval(0.1f);
    // Handles instead of raw pointers, because the pool or the label may be destroyed before the
    // sequence ends.
    reef::Handle<BhvEasyPool> pool(texts);
    reef::Handle<reef::Node> textHandle(text);
    seq.WithId(text).WhenCompleted([pool, textHandle] {
        if (pool && textHandle) pool->Put(textHandle.Get());
    });
}

reef::Routine UIGameMain::InitFishInPoor() {
    if (reef::Node* cover = poolMaskBg.Get()) cover->SetActive(true);
    for (int i = 0; i < kCellCount; ++i) {
        // Tested before the wait, so cells without a swimmer cost no time: three saved fish take
        // 1.5 s in all, wherever they sit.
        if (GameSave::Data().fishInPoorList[i] < 0) continue;
        co_await reef::WaitSeconds{kPlaceInterval};
        fishItem* f = Cell(i);
        // Tested again because the save can change during the half second; a fish taken back
        // meanwhile must not get a swimmer.
        if (f && GameSave::Data().fishInPoorList[i] >= 0)
            if (FishPoorManager* pool = Pool()) pool->CreateFishToPool(f);
    }
    if (reef::Node* cover = poolMaskBg.Get()) cover->SetActive(false);
}
