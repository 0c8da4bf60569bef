#include "game_windows/ui_auo_mix.h"

#include "game_state/game_text.h"

#include <string>

#include "events/global_event.h"
#include "game_state/daily_allowance.h"
#include "game_state/game_save.h"
#include "game_state/wallet.h"
#include "game_state/window_roles.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_manager.h"
#include "window_framework/ui_pop_animate.h"

void UIAuoMix::Init() {
    SaveData& d = GameSave::Data();
    if (RefillDaily(d.autoMixCount, kRunsPerDay, d.autoMixEndTime)) GameSave::Save();
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    ShowRemain();
}

void UIAuoMix::ShowRemain() {
    ShowText(remainCountsTex.Get(), "autoMix.remain", {std::to_string(GameSave::Data().autoMixCount)});
}

void UIAuoMix::ClickAutoMixBtn() {
    SaveData& d = GameSave::Data();
    if (d.autoMixCount <= 0) {
        ShowTip(kNoneLeftTip);
        return;
    }
    UIManager* ui = UIManager::Instance();
    MainScreenWindow* screen = ui ? ui->GetWindow<MainScreenWindow>() : nullptr;
    if (!screen) return;  // no main screen to merge on: the use is kept
    if (screen->IsAutoMixRunning()) {
        Close();  // a repeat of the press that started it: the run goes on, no use is taken
        return;
    }
    screen->ClickAutoMixBtn();
    Wallet::UseAutoMerge();
    ShowRemain();
    Close();
}

void UIAuoMix::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
