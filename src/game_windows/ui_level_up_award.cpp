/*
 * Turns the save's best unlocked level into one of five fixed fills, so the bar jumps at a
 * milestone and stands still between two.
 */
#include "game_windows/ui_level_up_award.h"

#include "game_state/game_save.h"
#include "platform/ui/image.h"
#include "window_framework/ui_pop_animate.h"

namespace {
// The fill from each milestone on: the bar steps up at 6, 16, 26 and 36.
struct Step {
    int from;
    float fill;
};
// FillFor takes the first entry reached, so the highest milestone must stay first. Level 20 misses
// 36 and 26, reaches 16 and gives 0.4.
constexpr Step kSteps[] = {{36, 1.0f}, {26, 0.7f}, {16, 0.4f}, {6, 0.12f}};
}  // namespace

float UILevelUpAward::FillFor(int unLockLevel) {
    for (const Step& s : kSteps)
        if (unLockLevel >= s.from) return s.fill;
    return 0;
}

void UILevelUpAward::Init() {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    if (reef::Image* bar = sliderImage.Get())
        bar->SetFillAmount(FillFor(GameSave::Data().unLockLevel));
}

void UILevelUpAward::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
