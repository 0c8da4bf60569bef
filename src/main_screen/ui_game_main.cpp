/*
 * Draws the main screen from the save record and turns drags, purchases and merges into changes of
 * that record. Handlers change the codes in levelNowList first and then call RefreshFish, which
 * redraws the cells and refills each drawn cell's level as a cache for the drag code. Subscribe
 * ties the handlers to global events while the screen is enabled, and OnStart numbers the cells,
 * which the drag handlers rely on. A merge is stored before MergeAnimation shows it; MergeShown
 * then redraws the grid and has any owed unlock window opened.
 */
#include "main_screen/ui_game_main.h"

#include "game_state/game_text.h"

#include <cmath>

#include "behaviours/bhv_sine.h"
#include "core_utils/number_text.h"
#include "core_utils/string_tool.h"
#include "events/global_event.h"
#include "events/global_events.h"
#include "game_state/config_manager.h"
#include "game_state/game_manager.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "game_state/node_record_ctrl.h"
#include "game_windows/ui_less_coins.h"
#include "main_screen/first_steps_guide.h"
#include "game_state/fish_item.h"
#include "main_screen/grid_moves.h"
#include "main_screen/ui_dragable.h"
#include "main_screen/ui_drop_area.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "sound/audio_manager.h"
#include "ui_effects/ui_image_fly_to.h"
#include "ui_widgets/ui_roll_number.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_framework/ui_manager.h"

using BrinEvents::GlobalEvent;
using BrinEvents::GlobalEvents;
using BrinUtils::StringTool;

namespace {

constexpr reef::Vec3 kIconRest{0, 27.6f, 0};

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}


void PlayBurst(const reef::Handle<reef::Node>& node) {
    if (reef::Node* n = node.Get()) {
        n->SetActive(true);
        if (auto* ps = n->GetComponent<reef::ParticleSystem>()) ps->Play();
    }
}

void Show(reef::Node* n, bool on) {
    if (n) n->SetActive(on);
}

// Turns an empty handle into null, which Show ignores, so optional parts need no test at each
// call.
template <class C>
reef::Node* NodeOf(const reef::Handle<C>& h) {
    C* c = h.Get();
    return c ? c->GetNode() : nullptr;
}

std::shared_ptr<const reef::Sprite> FishIcon(int level) {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetSpriteFromIndex(level) : nullptr;
}

void SetIcon(reef::Image* img, int level) {
    if (!img) return;
    img->SetSprite(FishIcon(level));
    img->SetNativeSize();
}

void Emit(const reef::Handle<UIImageFlyTo>& fly) {
    if (UIImageFlyTo* f = fly.Get()) f->Emit(0, 0.0f);
}

}  // namespace

// Child i of the grid shows levelNowList[i], so the children must stay in cell order. The result
// is null when the grid, the child or its component is missing, and callers test for that.
fishItem* UIGameMain::Cell(int i) const {
    reef::Node* grid = fishGrid.Get();
    reef::Node* cell = grid ? grid->Child(i) : nullptr;
    return cell ? cell->GetComponent<fishItem>() : nullptr;
}

// ------------------------------------------------------------------ life cycle

void UIGameMain::Subscribe(bool on) {
    // One list serves both directions, so an event added to it is also removed on disable, with
    // the same name and handler.
    auto wire = [on](std::string_view name, auto* self, auto op) {
        if (on)
            GlobalEvent::Addlistener(name, self, op);
        else
            GlobalEvent::Removelistener(name, self, op);
    };
    wire(GlobalEvents::GetFlyCoin, this, &UIGameMain::FlyCoin);
    wire(GlobalEvents::GetCashRpRefresh, this, &UIGameMain::FlyCashToRefreshTex);
    wire(GlobalEvents::GetRealRpRefresh, this, &UIGameMain::FlyRealRPToRefreshTex);
    wire(GlobalEvents::DragToDelete, this, &UIGameMain::OnDragToDeleteBtn);
    wire(GlobalEvents::AddCoinToEnd, this, &UIGameMain::FlyCoinAni);
    wire(GlobalEvents::OnDragToDelete, this, &UIGameMain::DragToDelete);
    wire(GlobalEvents::OnDragToPool, this, &UIGameMain::OnDragToPool);
    wire(GlobalEvents::OnDragEnd, this, &UIGameMain::OnDragEnd);
    wire(GlobalEvents::BeginDragFish, this, &UIGameMain::BeginDragFish);
    wire(GlobalEvents::EndDragFish, this, &UIGameMain::EndDragFish);
}

void UIGameMain::OnEnable() { Subscribe(true); }
void UIGameMain::OnDisable() { Subscribe(false); }

void UIGameMain::OnStart() {
    CollectPoolParts();
    auto& record = NodeRecordCtrl::I();
    record.trsMoneyRoot = NodeOf(moneyNumTex);
    record.canvasGame = GetNode()->GetComponentInParent<reef::Canvas>();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM("bgm0", 1, false);
    // The callbacks below hold handles and test them before use, because the screen or a cell may
    // be gone when one fires.
    reef::Handle<UIGameMain> self(this);
    for (int i = 0; i < kCellCount; ++i) {
        fishItem* f = Cell(i);
        if (!f) continue;
        // Ties the cell to its place in the record: OnDragEnd and DragToDelete find the fish by
        // this index, not by the cached level.
        f->index = i;
        reef::Handle<fishItem> cell(f);
        if (auto* drop = f->GetNode()->GetComponent<UIDropArea>())
            drop->onAreaOverlap = [self, cell](reef::Node*, reef::Node*, bool on) {
                if (self && cell) self->OnCellHover(cell.Get(), on);
            };
        if (auto* drag = f->GetNode()->GetComponent<UIDragable>())
            drag->onSnapBack = [self, cell](reef::Vec3 from) {
                if (self && cell) self->SnapBack(cell.Get(), from);
            };
        if (reef::Button* back = f->backBtn.Get()) {
            back->onClick.AddListener([self, cell] {
                if (self && cell) self->ClickFishBtn(cell.Get());
            });
            // A button needs a touchable graphic to be clicked, and UIDragable::SetDragItem turns
            // touch off for all graphics under the node it is given.
            if (auto* g = back->Target()) g->SetRaycastTarget(true);
        }
        if (reef::Button* out = f->outBtn.Get()) {
            out->onClick.AddListener([self, cell] {
                if (self && cell) self->DragFishToPool(cell.Get());
            });
            if (auto* g = out->Target()) g->SetRaycastTarget(true);
        }
    }
}

void UIGameMain::OnUpdate() {
    RefreshBuyLook();
    if (isAutoMix) {
        AutoMixCountdown();
        return;  // the chest timer and the coin-fish cool-down wait while it runs
    }
    TickChestAndCoinFish(reef::Time::DeltaTime());
}

void UIGameMain::Init() {
    RefreshFish(true);
    RefreshLevelUpNum();
    // The false arguments here and below set the counters without their fly effects, since nothing
    // has just been earned.
    FlyCashToRefreshTex(false);
    RefreshMixCount();
    FlyRealRPToRefreshTex(false);
    FlyCoin(false);
    StartRoutine(InitFishInPoor());
    ShowUnlockQueue();  // windows a quit left unseen: their gifts are still to take
}

// ------------------------------------------------------------------ the grid

void UIGameMain::RefreshFish(bool isFirstInGame) {
    // Callers change the record first and call this afterwards. Besides the cells it redraws the
    // income line and the buy button, so a change to the pool, to unLockLevel or to the speed-up
    // needs this call too.
    SaveData& d = GameSave::Data();
    for (int i = 0; i < kCellCount; ++i) {
        fishItem* f = Cell(i);
        if (!f) continue;
        reef::Node* cell = f->GetNode();
        auto* drag = cell->GetComponent<UIDragable>();
        auto* drop = cell->GetComponent<UIDropArea>();
        reef::Image* icon = f->icon.Get();
        BrinUtils::BhvSine* bob = icon ? icon->GetNode()->GetComponent<BrinUtils::BhvSine>() : nullptr;
        // The bob swims only while the fish is away; it stops with the icon at rest.
        auto bobbing = [&](bool on) {
            if (!bob || bob->Enabled() == on) return;
            bob->SetEnabled(on);
            // Only the height is put back; x is kept, so a merge sliding the icon sideways is not
            // disturbed.
            if (!on) icon->GetNode()->SetLocalPosition({icon->GetNode()->LocalPosition().x, kIconRest.y, 0});
        };
        reef::Node* switchNode = NodeOf(f->btnSwitch);
        reef::Node* label = NodeOf(f->levelNumTex);
        Show(f->lightOBJ.Get(), false);

        int code = d.levelNowList[i];
        auto drawEmpty = [&] {
            if (icon) icon->SetEnabled(false);
            bobbing(false);
            Show(f->mask.Get(), false);
            // The cached level has to go as well: UIDragable takes level >= 0 to mean a fish, and
            // BeginDragFish compares levels to choose the cells it lights.
            f->level = -1;
            if (drag) drag->isDraggable = false;
            if (drop) drop->dragTags = {"fish"};
            Show(switchNode, false);
            Show(label, false);
        };
        if (code == kCellEmpty) {
            drawEmpty();
        } else if (code == kCellInPool) {
            // The cell's code says only that its fish is in the pool; the fish's level stands at
            // the same index of fishInPoorList.
            int level = d.fishInPoorList[i];
            Show(f->mask.Get(), true);
            bobbing(true);
            Show(switchNode, true);
            Show(label, true);
            if (UISwitchChild* sw = f->btnSwitch.Get()) sw->index(0);
            if (reef::TextLabel* t = f->levelNumTex.Get()) t->SetText("LV." + std::to_string(level + 1));
            if (icon) icon->SetEnabled(true);
            if (drag) drag->isDraggable = false;
            if (drop) drop->dragTags = {""};
            f->level = level;
            SetIcon(icon, level);
            if (reef::Node* mask = f->mask.Get()) mask->SetAsLastSibling();
        } else if (code == kCellOccupied) {
            // During play such a cell is left as it is drawn. On the first draw the mark is a
            // leftover of the last run and would keep the cell taken, since BuyFish accepts only
            // kCellEmpty.
            if (!isFirstInGame) continue;
            drawEmpty();
            d.levelNowList[i] = kCellEmpty;
            GameSave::Save();
        } else {
            if (drag) drag->isDraggable = true;
            if (drop) drop->dragTags = {"fish"};
            bobbing(false);
            Show(switchNode, true);
            Show(label, true);
            if (UISwitchChild* sw = f->btnSwitch.Get()) sw->index(1);
            // Stored levels count from 0 and shown ones from 1, so code 0 reads "LV.1".
            if (reef::TextLabel* t = f->levelNumTex.Get()) t->SetText("LV." + std::to_string(code + 1));
            Show(f->mask.Get(), false);
            if (icon) icon->SetEnabled(true);
            SetIcon(icon, code);
            f->level = code;
        }
        // Moved to the end after the mask, so that the switch and the label draw above it.
        if (switchNode) switchNode->SetAsLastSibling();
        if (label) label->SetAsLastSibling();
    }

    // Negative pool entries hold no fish and are skipped. Rewards of 3 and 5 show as 8 a second,
    // or 16 during the speed-up, which is why speedUp redraws the grid when it starts and stops.
    double perSecond = 0;
    for (int level : d.fishInPoorList)
        if (level >= 0) perSecond += ConfigManager::GetFishDataForIndex(level).reward;
    if (IsSpeedUp()) perSecond *= 2;
    if (reef::TextLabel* t = addCoinsNumOneSecondTex.Get())
        t->SetText("+" + StringTool::FormatKMBT(perSecond, "F0") + "/S");

    // The fish on sale stays four levels below the highest one reached: unLockLevel 7 sells level
    // 3, shown as 4. Up to unLockLevel 4 it is level 0.
    buyLevel = d.unLockLevel >= 5 ? d.unLockLevel - 4 : 0;
    if (reef::Image* pic = butFishBtnImage.Get()) {
        // Levels 0 and 1 are drawn at double size, 2 to 5 at one and a half, and higher ones at
        // their native size.
        float scale = buyLevel <= 1 ? 2.0f : (buyLevel <= 5 ? 1.5f : 1.0f);
        pic->GetNode()->SetLocalScale({scale, scale, 1});
        SetIcon(pic, buyLevel);
    }
    if (reef::TextLabel* t = buyFishBtnLevelTex.Get()) t->SetText(std::to_string(buyLevel + 1));
    if (reef::TextLabel* t = fishBtnTex.Get())
        t->SetText(StringTool::FormatKMBT(ConfigManager::GetFishDataForIndex(buyLevel).price, "F0"));

    if (GetNode()->ActiveInHierarchy()) StartRoutine(RestoreButtonTouch());
}

// Waits one frame and then makes the cells' buttons touchable again, so whatever switched their
// graphics off during the frame of the redraw does not last.
reef::Routine UIGameMain::RestoreButtonTouch() {
    co_await reef::NextFrame{};
    for (int i = 0; i < kCellCount; ++i) {
        fishItem* f = Cell(i);
        if (!f) continue;
        for (reef::Button* b : {f->backBtn.Get(), f->outBtn.Get()})
            if (b && b->Target()) b->Target()->SetRaycastTarget(true);
    }
}

// Returns false only when the coins fall short; with a full grid it returns true and spends
// nothing, so true does not prove that a fish was bought. Both tests come before the spending, and
// the fish goes to the empty cell with the lowest index.
bool UIGameMain::BuyFish(int index) {
    CSVFishData row = ConfigManager::GetFishDataForIndex(index);
    SaveData& d = GameSave::Data();
    if (!Wallet::CanAfford(row.price)) {
        ShowTip("tip.noCoins");
        UILessCoins::OfferFor(buyLevel);
        return false;
    }
    int cell = -1;
    for (int i = 0; i < kCellCount && cell < 0; ++i)
        if (d.levelNowList[i] == kCellEmpty) cell = i;
    if (cell < 0) {
        ShowTip("tip.noSpace");
        return true;
    }
    Wallet::Spend(row.price, WalletReason::BuyFish);
    d.levelNowList[cell] = index;
    if (fishItem* f = Cell(cell)) PlayBurst(f->buyPartical);
    GameSave::MarkDirty();
    PlaySound("buy");
    RefreshFish(false);
    // Follows the redraw, which is what gives the newly filled cell its picture.
    PopIcon(Cell(cell), false);
    if (FirstStepsGuide* g = guide.Get()) g->BoughtFish();
    // Reaches FlyCoin, which rewrites the coin count; false leaves out the fly effect.
    GlobalEvent::Dispatcher(GlobalEvents::GetFlyCoin, false);
    // At a price of 100, a balance of 199 passes this test and 200 does not. Both flags must also
    // be false.
    if (d.coins < 2 * row.price && !isCanHaveCoinFish && !isHaveCoinFish) CheckGetCoinFish();
    return true;
}

void UIGameMain::OnDragEnd(fishItem* item, fishItem* targetItem) {
    if (!item || !targetItem) return;
    // The items supply only their indexes; the levels come from the record, so a stale cell cannot
    // cause a wrong merge.
    GridDropResult r = ApplyGridDrop(GameSave::Data(), item->index, targetItem->index);
    if (r.kind == GridDrop::None) return;
    if (r.kind == GridDrop::Merge) {
        PlaySound("mix");
        PlayBurst(targetItem->partical);
        MixCountAdd();
        if (FirstStepsGuide* g = guide.Get()) g->MergedFish();
        // ApplyGridDrop raises unLockLevel for a new fish level but not for a dragon, so only the
        // former can change the award line.
        if (r.unlockWindow >= 0 && r.unlockWindow != kDragonUnlockLevel) RefreshLevelUpNum();
    }
    // Comes after MixCountAdd, so the write holds both the merge and its step towards the goal.
    GameSave::Save();
    RefreshFish(false);
    // Must follow RefreshFish, which draws the merge's result; the animation then puts the old
    // level's picture back on the target for the slide.
    if (r.kind == GridDrop::Merge) MergeAnimation(targetItem, r.level, r.unlockWindow, r.dragon);
}

// Shows a merge already made: two fish of the old level slide together in the target cell;
// then the cell is drawn as it now is and the unlock window opens.
void UIGameMain::MergeAnimation(fishItem* target, int oldLevel, int unlockWindow, int dragon) {
    reef::Image* icon = target->icon.Get();
    if (!icon) {
        // Without an icon nothing can slide, but the redraw and any owed window must still come.
        MergeShown(unlockWindow, dragon);
        return;
    }
    reef::Node* own = icon->GetNode();
    // A merge still showing on this cell ends now, so two never pull at one icon.
    reef::tween::KillTweensOf(own, true);
    // Set after the earlier merge has ended, because its MergeShown redraws this cell. A dragon
    // merge leaves the cell empty with its icon switched off, so the icon is switched on again for
    // the slide.
    icon->SetEnabled(true);
    SetIcon(icon, oldLevel);
    // Cloned once the picture is set, so both fish show the old level. They start 100 units to
    // either side and meet at x = 0 after a quarter of a second.
    reef::Node* copy = reef::Node::Instantiate(*own, own->Parent());
    copy->SetLocalPosition({-100, kIconRest.y, 0});
    own->SetLocalPosition({100, kIconRest.y, 0});
    reef::Handle<reef::Node> copyHandle(copy);
    reef::tween::MoveLocalXTo(copy, 0, 0.25f).WhenCompleted([copyHandle] { reef::Node::Destroy(copyHandle.Get()); });
    reef::Handle<UIGameMain> self(this);
    reef::Handle<fishItem> cell(target);
    reef::tween::MoveLocalXTo(own, 0, 0.25f).WithId(own).WhenCompleted([self, cell, unlockWindow, dragon] {
        UIGameMain* s = self.Get();
        if (!s) return;
        s->MergeShown(unlockWindow, dragon);
        // Comes after MergeShown, whose redraw gives the icon the merged level's picture.
        s->PopIcon(cell.Get(), true);
    });
}

// The arguments tell only whether this merge owes a window; ShowUnlockQueue takes the level from
// the saved queue. If a window is already up it does nothing, and the next one opens when that
// window has gone.
void UIGameMain::MergeShown(int unlockWindow, int dragon) {
    RefreshFish(false);
    if (unlockWindow >= 0 || dragon >= 0) ShowUnlockQueue();
}

void UIGameMain::DragToDelete(fishItem* item) {
    // Comes before the checks, so the bin loses its tint even when nothing is sold.
    if (reef::UIEffect* e = deleteBtnEffect.Get()) e->SetColorFactor(0);
    if (!item || item->index < 0 || item->index >= kCellCount) return;
    SaveData& d = GameSave::Data();
    int level = d.levelNowList[item->index];  // the stored code, never a stale cached level
    if (level < 0) return;
    PlaySound("delete");
    d.levelNowList[item->index] = kCellEmpty;
    // Half the price back; a fish without a table row (priceless) brings nothing.
    const double price = ConfigManager::GetFishDataForIndex(level).price;
    // A price of 250 pays back 125. An infinite price or one that is not a number must not reach
    // the balance, where it would spoil every later sum.
    const double refund = std::isfinite(price) ? 0.5 * price : 0.0;
    Wallet::Credit(refund, WalletReason::Sale);
    GameSave::MarkDirty();
    RefreshCoinsNum();
    ShowSale(refund);  // the counter's fly effect, starting from the bin
    RefreshFish(false);
}

void UIGameMain::BeginDragFish(fishItem* item) {
    if (!item) return;
    // A merge still showing on the dragged cell ends now: the icon follows the finger.
    if (reef::Image* icon = item->icon.Get()) reef::tween::KillTweensOf(icon->GetNode(), true);
    // The cell the fish left shows only its empty place.
    dragFrom_ = item;
    Show(NodeOf(item->levelNumTex), false);
    Show(NodeOf(item->btnSwitch), false);
    const SaveData& d = GameSave::Data();
    for (int i = 0; i < kCellCount; ++i) {
        fishItem* f = Cell(i);
        // Lights the cells this fish could merge with. Cells whose fish is in the pool are left
        // out by their code, because RefreshFish gives them a cached level too.
        if (f && i != item->index && d.levelNowList[i] != kCellInPool && f->level == item->level)
            Show(f->lightOBJ.Get(), true);
    }
}

void UIGameMain::EndDragFish() {
    for (int i = 0; i < kCellCount; ++i) {
        if (fishItem* f = Cell(i)) {
            Show(f->lightOBJ.Get(), false);
            Show(f->GetNode()->FindChild("hover"), false);
        }
    }
    // The cell the fish left gets its label and buttons back (a move or merge redraws it).
    fishItem* from = dragFrom_.Get();
    if (from && from->index >= 0 && from->index < kCellCount) {
        // UIDragable sends this event before the drop is applied, so the code read here is still
        // the one from before the drop. If the fish then moves, merges or is sold, the redraw that
        // follows corrects the label and switch.
        const int code = GameSave::Data().levelNowList[from->index];
        Show(NodeOf(from->levelNumTex), code >= 0 || code == kCellInPool);
        Show(NodeOf(from->btnSwitch), code >= 0 || code == kCellInPool);
    }
    dragFrom_.Reset();
}

void UIGameMain::OnDragToDeleteBtn(bool isNow) {
    // OnDrag sends true while the node under the pointer has "delete" in its name, and false over
    // other nodes, which removes the tint.
    if (reef::UIEffect* e = deleteBtnEffect.Get()) e->SetColorFactor(isNow ? 0.3f : 0.0f);
}

// ------------------------------------------------------------------ counters

void UIGameMain::FlyCoin(bool isAdd) {
    RefreshCoinsNum();
    if (isAdd) Emit(coinFLY);
}

void UIGameMain::RefreshCoinsNum() {
    if (reef::TextLabel* t = moneyNumTex.Get()) t->SetText(StringTool::FormatKMBT(GameSave::Data().coins, "F0"));
}

void UIGameMain::FlyCashToRefreshTex(bool isAdd) {
    int cash = GameSave::Data().fakeRPNum;
    if (UIRollNumber* r = cashNumRoll.Get()) r->targetValue(static_cast<float>(cash));
    PlaySound("money");
    // The count is in ten-thousandths: 12345 becomes 1.2345, and the rounding below shows it as
    // 1.23.
    float yuan = static_cast<float>(cash) / 10000.0f;
    if (UIRollNumber* r = casBighNumRoll.Get())
        r->targetValue(static_cast<float>(BrinUtils::RoundHalfEven(yuan * 100.0) / 100.0));
    if (isAdd) Emit(cashFly);
}

void UIGameMain::FlyRealRPToRefreshTex(bool isAdd) {
    if (UIRollNumber* r = rpNumRoll.Get()) r->targetValue(static_cast<float>(GameSave::Data().rpNum));
    PlaySound("money");
    if (isAdd) Emit(rpFly);
}

void UIGameMain::RefreshLevelUpNum() {
    GameManager* gm = GameManager::Instance();
    reef::TextLabel* t = levelUpAwardNumTex.Get();
    if (!gm || !t) return;
    int reached = GameSave::Data().unLockLevel + 1;
    // Shows the first award above the level reached, so awardLevelList must be in ascending order.
    // With award levels 5 and 10, unLockLevel 4 means level 5 is reached, and the award for 10 is
    // shown. Past the last award the label keeps its text.
    for (size_t i = 0; i < gm->awardLevelList.size() && i < gm->awardNumList.size(); ++i) {
        if (reached < gm->awardLevelList[i]) {
            ShowText(t, "unit.yuan", {std::to_string(gm->awardNumList[i])});
            return;
        }
    }
}

// Counts one merge towards the goal. With a target of 5, four merges bring mixCount to 4; the
// fifth sets it back to 0, raises the target to 7 and opens the red packet. Nothing is saved here:
// OnDragEnd saves afterwards.
void UIGameMain::MixCountAdd() {
    SaveData& d = GameSave::Data();
    if (d.mixCount < d.mixTargetCount - 1) {
        d.mixCount += 1;
    } else {
        d.mixCount = 0;
        // A target of 35 still grows to 37; above 35 it stays the same for all later goals.
        if (d.mixTargetCount <= 35) d.mixTargetCount += 2;
        OpenGoalRedPacket();  // the goal line promises a red packet: here it is
    }
    RefreshMixCount();
}

void UIGameMain::RefreshMixCount() {
    const SaveData& d = GameSave::Data();
    // Shows the merges still to go: a target of 7 with 3 made gives 4, and the bar below fills to
    // 3/7.
    ShowText(mixCountTex.Get(), "main.mixGoal", {std::to_string(d.mixTargetCount - d.mixCount)});
    reef::Image* bar = mixCountSlider.Get();
    if (!bar) return;
    // The bar glides to its new fill instead of jumping.
    const float fill = d.mixTargetCount > 0 ? static_cast<float>(d.mixCount) / d.mixTargetCount : 0.0f;
    // Stopped before the comparison: a glide still heading for an older value could otherwise pass
    // through the right fill at this moment and carry on beyond it.
    reef::tween::KillTweensOf(bar);
    if (bar->FillAmount() == fill) return;
    reef::Handle<reef::Image> h(bar);
    // Starts from the fill now on show, so a glide cut short continues without a jump. Both
    // functions test the handle, as the bar may go away while it moves.
    reef::tween::ValueTo<float>([h] { return h ? h->FillAmount() : 0.0f; },
                                [h](float v) { if (reef::Image* b = h.Get()) b->SetFillAmount(v); }, fill, 0.4f)
        .WithEase(reef::Ease::OutCubic)
        .WithTarget(bar);
}
