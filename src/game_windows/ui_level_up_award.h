// UILevelUpAward: how far the best fish has come towards the level-up award levels of the
// main screen, as a bar over the award milestones. It grants nothing.
#pragma once

#include <cstddef>

#include "game_state/window_roles.h"
#include "platform/core/handle.h"

namespace reef {
class Image;
}
class UIPopAnimate;

class UILevelUpAward : public LevelUpAwardWindow {
    REEF_COMPONENT(UILevelUpAward)
  public:
    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::Image> sliderImage;  // filled bar over the milestones

    // Plays the in-animation and fills the bar from the save's unLockLevel.
    void Init() override;
    void Close();

    // The bar's fill for a 0-based highest unlocked level: up to the mark of the last award
    // level reached.
    static float FillFor(int unLockLevel);
    // Where the mark of award level `mark` (an index into the ladder) sits, as a fill.
    static float MarkFill(size_t mark);

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, sliderImage); }
};
