/*
 * Shows the dragon activity's period and the dragons held. OnStart fixes the start time in the
 * save the first time it runs and fills the period label from it. Init draws the button text and
 * the grid from the current counts, so it has to be called again to show later changes.
 */
#include "game_windows/ui_dragon_activity.h"

#include "game_state/game_text.h"

#include "events/global_event.h"
#include "game_state/dragons.h"
#include "game_state/game_save.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/services/datetime_text.h"
#include "platform/ui/text_label.h"
#include "ui_widgets/ui_frame_index.h"
#include "window_framework/ui_pop_animate.h"

std::vector<std::string> UIDragonActivity::PeriodParts(const reef::DateTime& start,
                                                       const reef::DateTime& end) {
    // The order matters: start fills the first placeholder of "dragon.period", end the second.
    return {reef::FormatDateTime(start, "yyyy.MM.dd"), reef::FormatDateTime(end, "yyyy.MM.dd")};
}

std::string UIDragonActivity::PeriodText(const std::string& timer) {
    auto start = reef::ParseDateTime(timer);
    // A time that cannot be parsed gives an empty text rather than a wrong period.
    if (!start) return "";
    reef::DateTime end = start->AddSeconds(kDays * 86400.0);
    return GameText("dragon.period", PeriodParts(*start, end));
}

void UIDragonActivity::OnStart() {
    SaveData& d = GameSave::Data();
    // Only an empty timer is stamped, and it is saved at once, so later starts show the same
    // period instead of a new one.
    if (d.dragonActivityTimer.empty()) {
        d.dragonActivityTimer = reef::FormatDateTime(reef::WallClock::Now());
        GameSave::Save();
    }
    RefreshTimer(d.dragonActivityTimer);
}

void UIDragonActivity::RefreshTimer(const std::string& timer) {
    // When the stored time does not parse, the label keeps the text it had.
    if (auto start = reef::ParseDateTime(timer))
        ShowText(activityTimerTex.Get(), "dragon.period",
                 PeriodParts(*start, start->AddSeconds(kDays * 86400.0)));
}

void UIDragonActivity::Init() {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    const SaveData& d = GameSave::Data();
    ShowText(completeBtnTex.Get(), AllDragonsHeld(d) ? "dragon.completed" : "dragon.complete");
    reef::Node* grid = dragonGrid.Get();
    // The animation and the button text do not depend on the grid, so they are done before this
    // exit.
    if (!grid) return;
    for (int k = 0; k < grid->ChildCount(); ++k) {
        reef::Node* cell = grid->Child(k);
        // The list may be shorter than the grid: with 3 entries, cell 3 and those after it count
        // as 0.
        int n = k < static_cast<int>(d.dragonNumList.size()) ? d.dragonNumList[k] : 0;
        if (auto* look = cell->GetComponent<UIFrameIndex>()) look->index(n > 0 ? 1 : 0);
        // Cells rely on child order: child 0 carries the effect, child 1 the count. Two dragons
        // held give frame 1, factor 0 and "x2"; none gives frame 0, factor 1 and a hidden count.
        if (cell->ChildCount() > 0)
            if (auto* effect = cell->Child(0)->GetComponent<reef::UIEffect>())
                effect->SetEffectFactor(n > 0 ? 0 : 1);
        if (cell->ChildCount() > 1) {
            reef::Node* count = cell->Child(1);
            count->SetActive(n > 0);
            if (n > 0)
                if (auto* t = count->GetComponent<reef::TextLabel>())
                    t->SetText("x" + std::to_string(n));
        }
    }
}

void UIDragonActivity::ClickCompleteBtn() {
    // The button only reports whether the set is complete; it changes nothing in the save.
    ShowTip(AllDragonsHeld(GameSave::Data()) ? "tip.dragonsComplete" : "tip.dragonsMissing");
}

void UIDragonActivity::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
