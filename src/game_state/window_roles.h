// The windows that other folders open or call, each as the one entry its caller needs.
//
// The controller (game_state), the main screen (main_screen) and the windows (game_windows)
// reach windows whose classes live in folders beside or above them. They ask the window
// manager for these roles instead: `UIManager::Instance()->OpenWindow<UnlockWindow>()->
// Init(level)` finds the window whose class implements the role (UIUnlock), so no folder
// names a class of a folder beside or above it.
#pragma once

#include "platform/core/component.h"

// The main screen (UIGameMain): opened once at start-up, then Init draws it from the save.
// The windows act on the grid through the rest.
class MainScreenWindow : public reef::Component {
  public:
    virtual void Init() = 0;
    // Buys one fish of that level into the first empty cell (the shop's buy buttons).
    virtual bool BuyFish(int index) = 0;
    // Starts a three-minute auto-merge (the offer window has taken a use).
    virtual void ClickAutoMixBtn() = 0;
    // Whether an auto-merge runs.
    virtual bool IsAutoMixRunning() const = 0;
    // Flies the picture of dragon `kind` across the screen (after the unlock window).
    virtual void DragonFly(int kind) = 0;
};

// The tips component (UITips): opened at start-up, not initialised further.
class TipsWindow : public reef::Component {};

// The offline-income window (UIOffline): works out the time away and the amount, shows them.
class OfflineWindow : public reef::Component {
  public:
    virtual void Init() = 0;
};

// The unlock window (UIUnlock): a new fish level (0 … 33), or a dragon (34 and above) that
// it draws and counts itself.
class UnlockWindow : public reef::Component {
  public:
    virtual void Init(int level) = 0;
    // Shows the dragon `kind` (0 … 4) that the merge has already counted in the save.
    virtual void InitGrantedDragon(int kind) = 0;
    // Shows the unlockQueue entry `entry` (a level, or kQueuedDragon + kind); the window
    // takes it off the queue when it closes, in the save that pays its gift.
    virtual void ShowQueued(int entry) = 0;
};

// The red-packet window (UIGetRp); `ishaveReal`: the packet carries the red-packet bonus.
class RedPacketWindow : public reef::Component {
  public:
    virtual void Init(bool ishaveReal) = 0;
};

// The level-up award window (UILevelUpAward): progress towards the award levels.
class LevelUpAwardWindow : public reef::Component {
  public:
    virtual void Init() = 0;
};
