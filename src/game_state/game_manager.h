// GameManager: starts play in the game scene and serves fish sprites by level.
//
// At creation it loads the save, opens the main screen (and calls its Init) and the tips
// window, and decides on the offline-income window, all through the window manager by
// their roles (window_roles.h); when disabled (the scene or the application closing) it
// writes the leave time and saves; while playing, LeaveTimeKeeper keeps it current.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game_state/sprite_package_cfg.h"
#include "platform/core/engine.h"

class GameManager : public reef::Component {
    REEF_COMPONENT(GameManager)
public:
    static GameManager* Instance() { return s_instance.Get(); }

    bool useGameSave = true;  // load the save at start-up
    std::shared_ptr<SpritePackageCfg> fishIconData;
    // The level-up award ladder: displayed levels and the award in yuan shown for each. The
    // last step is the top fish (LV.34), so every step can be reached.
    static constexpr std::array<int, 4> kAwardLevels{6, 16, 26, 34};
    static constexpr std::array<int, 4> kAwardNums{6, 26, 66, 166};
    const std::vector<int> awardLevelList{kAwardLevels.begin(), kAwardLevels.end()};
    const std::vector<int> awardNumList{kAwardNums.begin(), kAwardNums.end()};
    int buyFishCount = 0;                                  // unused

    std::shared_ptr<const reef::Sprite> GetSpriteFromIndex(int index) const;
    std::shared_ptr<const reef::Sprite> GetJunmpSpriteFromIndex(int index) const;
    std::shared_ptr<const reef::Sprite> GetBigFishSpriteFromIndex(int index) const;
    std::shared_ptr<const reef::Sprite> GetDragonSprite(int index) const;
    // num / 10000 with two decimals.
    static std::string ChangeCoinNumToBigUnit(int num);
    void CheckLevelUpToAward(int /*levelNow*/) {}

    // Whether a start with this save shows the offline-income window: a fish in the pool
    // and a stored leave time.
    static bool ShouldOfferOffline();

    void OnCreate() override;
    void OnDisable() override;

private:
    static inline reef::Handle<GameManager> s_instance;
};
