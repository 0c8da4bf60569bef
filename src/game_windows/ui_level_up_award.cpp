#include "game_windows/ui_level_up_award.h"

#include "game_state/game_manager.h"
#include "game_state/game_save.h"
#include "platform/ui/image.h"
#include "window_framework/ui_pop_animate.h"

namespace {
// Where each award level's mark sits on the bar, one per step of the controller's ladder.
constexpr std::array<float, 4> kMarkFills{0.12f, 0.4f, 0.7f, 1.0f};
static_assert(kMarkFills.size() == GameManager::kAwardLevels.size(), "one mark per award level");
}  // namespace

float UILevelUpAward::MarkFill(size_t mark) { return mark < kMarkFills.size() ? kMarkFills[mark] : 1.0f; }

float UILevelUpAward::FillFor(int unLockLevel) {
    // The ladder counts levels from 1, as the player sees them; the bar reaches a mark with
    // the fish that reaches its level, the moment the main screen moves on to the next award.
    const int reached = unLockLevel + 1;
    float fill = 0;
    for (size_t i = 0; i < GameManager::kAwardLevels.size(); ++i)
        if (reached >= GameManager::kAwardLevels[i]) fill = MarkFill(i);
    return fill;
}

void UILevelUpAward::Init() {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    if (reef::Image* bar = sliderImage.Get())
        bar->SetFillAmount(FillFor(GameSave::Data().unLockLevel));
}

void UILevelUpAward::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
