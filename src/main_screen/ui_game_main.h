// UIGameMain: the main screen. The grid of eight cells drawn from the save, buying,
// moving, swapping, merging and selling fish, the drag highlights, the counters and the
// command buttons.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game_state/window_roles.h"
#include "platform/core/busy_latch.h"
#include "platform/core/engine.h"

namespace reef {
class Image;
class TextLabel;
class CanvasGroup;
class UIEffect;
class Button;
}  // namespace reef
class fishItem;
class UIRollNumber;
class UIImageFlyTo;
class UISwitchChild;
class speedUp;
class FirstStepsGuide;

class UIGameMain : public MainScreenWindow {
    REEF_COMPONENT(UIGameMain)
public:
    // --- the grid and the buy button
    reef::Handle<reef::Node> fishGrid;  // parent of the cells "cell0" … "cell7", in order
    int buyLevel = 0;
    reef::Handle<reef::Image> butFishBtnImage;
    reef::Handle<reef::TextLabel> buyFishBtnLevelTex;
    reef::Handle<reef::TextLabel> fishBtnTex;
    reef::Handle<reef::TextLabel> addCoinsNumOneSecondTex;
    reef::Handle<reef::UIEffect> deleteBtnEffect;  // colour factor: the drag-over highlight

    // --- the counters
    reef::Handle<reef::TextLabel> moneyNumTex;
    reef::Handle<UIImageFlyTo> coinFLY;
    reef::Handle<UIRollNumber> cashNumRoll;
    reef::Handle<UIRollNumber> casBighNumRoll;
    reef::Handle<UIImageFlyTo> cashFly;
    reef::Handle<UIRollNumber> rpNumRoll;
    reef::Handle<UIImageFlyTo> rpFly;
    reef::Handle<reef::TextLabel> mixCountTex;
    reef::Handle<reef::Image> mixCountSlider;
    reef::Handle<reef::TextLabel> levelUpAwardNumTex;

    // --- the pool (ui_game_main_pool.cpp)
    reef::Handle<reef::Node> jumpIcon;     // take-off point; children: one jump icon per cell
    reef::Vec3 pos;                        // the take-off point's world position
    std::vector<reef::Handle<reef::Node>> jumpIconList;
    reef::Handle<reef::Node> endJumpPos;   // landing point; children: one splash per cell
    std::vector<reef::Handle<reef::Node>> listPartical;
    reef::Handle<reef::Node> poolMaskBg;   // blocks touches while the pool fish are placed
    reef::Handle<reef::Node> addTexItem;   // template of the floating lap amount
    reef::Handle<reef::Node> endPos;       // parent of the floating amounts (their pool)

    // --- buttons
    reef::Handle<reef::CanvasGroup> qipao;  // the speech bubble
    reef::Handle<UIImageFlyTo> dragonFly;

    // --- auto-merge (auto_mix.cpp)
    bool isAutoMix = false;                     // an auto-merge is running
    float autoTime = 0;                         // seconds since the countdown was last written
    reef::RoutineId autoMixCor = 0;             // the merging routine, 0 when none was started
    reef::Handle<reef::TextLabel> autoMixTimerTex;  // the countdown "mm:ss"
    reef::Handle<reef::Button> autoMixBtn;      // disabled while an auto-merge runs
    reef::Handle<reef::Node> maskBg;            // cover over the auto-merge button while it runs

    // --- chest, coin fish and speed-up (chest_coin_fish.cpp, speed_up.*). Their timers run
    // in OnUpdate and stand still while an auto-merge runs (isAutoMix).
    static constexpr float waitForOpenDuration = 100;  // chest timer and coin-fish cool-down
    bool isComposing = true;        // the chest timer runs (from the start)
    float _chestTime = 0;
    reef::Handle<UISwitchChild> boxBtn;  // the chest: choice 0 closed, choice 1 open
    int boxIndex = 0;
    bool isCanHaveCoinFish = false;  // the coin-fish cool-down runs
    float _coinFishTime = 0;
    bool isHaveCoinFish = false;     // a coin fish sits in a cell or waits to be collected
    reef::Handle<reef::Node> coinFishBtn;  // first child: part 0 (shown when placed), part 1
    int coinFishIndex = 0;
    reef::Handle<reef::Node> coinFishJumpStart;  // child 0: the jump icon; child 1: its particles
    reef::Handle<speedUp> speedItem;

    // --- feel (grid_feel.cpp): the first session's hand, the buy button's look, drag
    // feedback, and the small motions of buying, merging, selling and dropping outside.
    reef::Handle<FirstStepsGuide> guide;
    reef::Handle<reef::UIEffect> buyBtnEffect;  // grey while nothing can be bought
    reef::Handle<reef::Node> saleAmount;        // "+N" rising over the bin after a sale
    // Whether the buy button can buy now: a free cell and coins for buyLevel.
    bool CanBuyNow() const;
    // Greys the buy button while it cannot buy (checked every frame: coins come in anytime).
    void RefreshBuyLook();
    // The cell under a dragged fish lights up (on) or goes dark.
    void OnCellHover(fishItem* cell, bool on);
    // A fish dropped where nothing takes it glides back from `fromWorld` to its cell.
    void SnapBack(fishItem* cell, reef::Vec3 fromWorld);
    // The cell's fish pops in (a purchase) or pops with a flash (a merge).
    void PopIcon(fishItem* cell, bool flash);
    // The amount of a sale rises over the bin, and the coins fly from there.
    void ShowSale(double amount);

    // Drops the chest into a random empty cell (with none, the timer starts again).
    void CheckOpenChest();
    void ClickBoxBtn();
    // Drops a coin fish into a random empty cell (none when the grid is full).
    void CheckGetCoinFish();
    void ClickCoinFishBtn();
    // The swimming coin fish `obj` leaps out of the pool and is gone.
    void DoJumpCoinFish(reef::Node* obj);
    // Whether the speed-up runs (income and lap coins doubled).
    bool IsSpeedUp() const;

    void Init() override;
    // Redraws the grid and the buy button from the save.
    void RefreshFish(bool isFirstInGame);
    // Buys one fish of that level into the first empty cell.
    bool BuyFish(int index) override;
    // The fish of `item` was dropped on `targetItem`: move, merge or swap.
    void OnDragEnd(fishItem* item, fishItem* targetItem);
    // The fish of `item` was dropped on the delete button: sell it for half its price.
    void DragToDelete(fishItem* item);
    void BeginDragFish(fishItem* item);
    void EndDragFish();
    void OnDragToDeleteBtn(bool isNow);
    void OnDragToPool(fishItem* item) { DragFishToPool(item); }

    // The pool: send a cell's fish in, take it back, the leap and the lap display.
    void DragFishToPool(fishItem* item);
    void OnClickOutBtn(fishItem* item) { DragFishToPool(item); }
    void ClickFishBtn(fishItem* item);
    void OnClickBackBtn(fishItem* item) { ClickFishBtn(item); }
    // The cell's jump icon hidden, back at the take-off point.
    void KillJumpAni(fishItem* item);
    // The leap of swimming fish `obj` (hidden meanwhile) for its fish `item`.
    void DoJumpAni(reef::Node* obj, fishItem* item);
    // A lap ended: the floating amount, the coins credited, the counter.
    void FlyCoinAni(int level);
    // Coins one lap of that level earns: reward × lap seconds, doubled during the speed-up.
    double LapAmount(int level) const;

    void FlyCoin(bool isAdd);
    void RefreshCoinsNum();
    void FlyCashToRefreshTex(bool isAdd);
    void FlyRealRPToRefreshTex(bool isAdd);
    void RefreshLevelUpNum();
    // One more merge towards the red-packet goal, then the goal text and bar.
    void MixCountAdd();
    void RefreshMixCount();

    // The command buttons: each passes its own name (the table is in main_buttons.cpp).
    void ClickButtonDown(const std::string& str);
    // Fades the speech bubble out; it fades back 20 s after this tap.
    void HideBubble();
    // Flies the picture of dragon `index` across the screen (after the unlock window).
    void DragonFly(int index) override;
    // Opens the unlock window with level 34, which grants a dragon. Nothing calls it.
    void Test();
    // Opens the unlock window for the front of the save's unlockQueue, unless one it opened
    // is still on screen: each window, when gone, brings the next (merge_rewards.cpp).
    void ShowUnlockQueue();

    // Starts a three-minute auto-merge (the offer window has taken a use).
    void ClickAutoMixBtn() override;
    // Stops it: no more merges, the button enabled again, the countdown cleared.
    void StopAutoMix();
    // The pair of cells to merge next: the highest cell with a partner of its level and
    // that partner's lowest cell, or (-1, -1).
    std::array<int, 2> FindIndexInList() const;
    // Flies the fish of `itemA` onto `itemB` in 0.3 s, then drops it there as a drag would.
    void DoAutoMoveAni(fishItem* itemA, fishItem* itemB);
    // Whether an auto-merge runs; the chest timer and the coin-fish cool-down wait meanwhile.
    bool IsAutoMixRunning() const override { return isAutoMix; }

    // The cell component of cell i (nullptr outside 0 … 7).
    fishItem* Cell(int i) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        using reef::Optional;
        v(fishGrid, butFishBtnImage, buyFishBtnLevelTex, fishBtnTex, addCoinsNumOneSecondTex,
          deleteBtnEffect, moneyNumTex, coinFLY, cashNumRoll, casBighNumRoll, cashFly, rpNumRoll,
          rpFly, mixCountTex, mixCountSlider, levelUpAwardNumTex, qipao, dragonFly, autoMixTimerTex,
          autoMixBtn, maskBg, Optional(autoFlyFrom), Optional(autoFlyTo), jumpIcon, jumpIconList,
          endJumpPos, listPartical, poolMaskBg, addTexItem, endPos, boxBtn, coinFishBtn,
          coinFishJumpStart, speedItem, guide, buyBtnEffect, saleAmount, Optional(dragFrom_));
    }

private:
    void Subscribe(bool on);
    void MergeAnimation(fishItem* target, int oldLevel, int unlockWindow, int dragon);
    void MergeShown(int unlockWindow, int dragon);
    // What a merge brings (merge_rewards.cpp): the windows opened through their roles.
    void OpenUnlockWindow(int level);
    void OpenGoalRedPacket();
    reef::Routine AfterUnlockWindow(reef::Handle<reef::Node> window);
    bool unlockOnScreen_ = false;  // an unlock window of the queue is open or closing
    reef::Routine RestoreButtonTouch();
    reef::Routine BubbleBack();
    reef::Routine AutoMixAni();
    void AutoMixCountdown();
    void LandAutoMove(int level);
    void ReturnFlyingIcon();  // the flying icon back in its cell
    reef::Handle<fishItem> dragFrom_;    // the cell a fish is dragged from (its label hidden)
    reef::Handle<fishItem> autoFlyFrom;  // the cell whose icon is in flight
    reef::Handle<fishItem> autoFlyTo;
    // The pool's part of the first run: the take-off point, jump icons and splashes.
    void CollectPoolParts();
    // The chest timer and the coin-fish cool-down, one frame.
    void TickChestAndCoinFish(float dt);
    void PlayBhvParticle(const char* type, reef::Vec3 worldPosition, reef::Node* parent);
    // Drops a cell button (chest or coin fish) into cell `index`: code -3, a short fall.
    void DropIntoCell(reef::Node* button, int index);
    // Whether the chest (the coin fish) still sits in the cell it dropped into: what an
    // opening checks before it acts, so a late or repeated one overwrites nothing.
    bool ChestInCell() const;
    bool CoinFishInCell() const;
    // One opening at a time: from the tap to the fish (to the coin-fish window).
    reef::BusyLatch chestOpening_;
    reef::BusyLatch coinFishOpening_;
    reef::Routine DoBoxOpenAni(uint32_t take);
    reef::Routine DoCoinFishAni(uint32_t take);
    // The end of a leap: the swimmer back in the water with a splash, the icon hidden.
    void EndJumpAni(reef::Node* obj);
    reef::Routine InitFishInPoor();
};
