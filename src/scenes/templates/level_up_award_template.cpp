/*
 * Builds the level-up award pop-up, whose progress bar carries one marker per entry of
 * GameManager::kAwardLevels. The markers sit in a layer that matches the bar's fill in centre and
 * width, so a fill fraction from UILevelUpAward::MarkFill converts directly into an x offset. The
 * window component is added after the bar because it keeps the returned fill image.
 */
#include "scenes/templates/level_up_award_template.h"

#include <string>

#include "game_state/game_manager.h"
#include "game_windows/ui_level_up_award.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

namespace {
constexpr reef::Vec2 kBar{720, 48};
constexpr float kBarY = 40;
// 720 - 14 = 706; it must stay equal to the fill width ProgressBar computes, or the markers drift
// from the fill's end.
constexpr float kFillWidth = kBar.x - 14;  // the fill's inset inside the bar (ProgressBar)
}  // namespace

reef::Node* BuildLevelUpAwardTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UILevelUpAward", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    reef::Node* panel = TitledPanel(root, "$levelUp.title", {880, 640});

    AddLabel(Box("caption", panel, {0, 170}, {760, 100}),
             "$levelUp.text", 34, kInk);
    reef::Image* fill = ProgressBar(panel, "bar", "sliderImage", {0, kBarY}, kBar, "bar_fill");
    reef::Node* marks = Box("marks", panel, {0, kBarY}, {kFillWidth, 10});
    for (size_t i = 0; i < GameManager::kAwardLevels.size(); ++i) {
        int level = GameManager::kAwardLevels[i];
        // Boxes are placed from their parent's centre, hence the - 0.5: a fraction of 0 gives x =
        // -353, 0.5 gives 0 and 1 gives 353.
        float x = kFillWidth * (UILevelUpAward::MarkFill(i) - 0.5f);
        reef::Node* mark = Box("item" + std::to_string(i), marks, {x, 0}, {150, 10});
        AddBoldLabel(Box("level", mark, {0, 58}, {150, 50}), "LV." + std::to_string(level), 32,
                     kInk);
        // kAwardNums is read with the index of kAwardLevels, so it needs an entry for every level.
        Params(AddLabel(Box("amount", mark, {0, -58}, {150, 50}), "$unit.yuan", 32,
                        reef::Color::FromBytes(210, 60, 40)),
               {std::to_string(GameManager::kAwardNums[i])});
    }
    AddLabel(Box("note", panel, {0, -130}, {760, 110}),
             "$levelUp.note", 30, kInk);

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* award = root->AddComponent<UILevelUpAward>();
    award->pop = pop;
    award->sliderImage = fill;

    CloseButton(panel, award, &UILevelUpAward::Close);
    return root;
}
