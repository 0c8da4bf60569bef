// The windows that the game's lower folders open, each as the one entry its opener needs.
//
// The controller (game_state) and the main screen (main_screen) open windows whose classes
// live in folders above them. They ask the window manager for these roles instead:
// `UIManager::Instance()->OpenWindow<UnlockWindow>()->Init(level)` finds the window whose
// class implements the role (UIUnlock), so no lower folder names a higher one's class.
#pragma once

#include "platform/core/component.h"

// The main screen (UIGameMain): opened once at start-up, then Init draws it from the save.
class MainScreenWindow : public reef::Component {
  public:
    virtual void Init() = 0;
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
