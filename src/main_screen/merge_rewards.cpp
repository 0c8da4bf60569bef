// What a merge brings on the main screen: the unlock window for a new level or a dragon,
// and the red packet of a completed merge goal. The windows are opened through the window
// manager by their roles (window_roles.h).
//
// Unlock windows are owed through the save's unlockQueue: one action can reach two levels
// (an auto-merge run) or make two dragons, and each gets its own window, one after the
// other, each with its gift and its flight.
#include "game_state/game_save.h"
#include "game_state/window_roles.h"
#include "main_screen/ui_game_main.h"
#include "platform/core/node.h"
#include "platform/core/routine.h"
#include "window_framework/ui_manager.h"

namespace {
template <class Role>
Role* Open() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->OpenWindow<Role>() : nullptr;
}
}  // namespace

void UIGameMain::OpenUnlockWindow(int level) {
    if (UnlockWindow* w = Open<UnlockWindow>()) w->Init(level);
}

void UIGameMain::ShowUnlockQueue() {
    const std::vector<int>& queue = GameSave::Data().unlockQueue;
    if (unlockOnScreen_ || queue.empty()) return;
    UnlockWindow* w = Open<UnlockWindow>();
    if (!w) return;
    unlockOnScreen_ = true;
    w->ShowQueued(queue.front());
    StartRoutine(AfterUnlockWindow(reef::Handle<reef::Node>(w->GetNode())));
}

reef::Routine UIGameMain::AfterUnlockWindow(reef::Handle<reef::Node> window) {
    // The next window waits until this one has gone (destroyed, or hidden), so it opens
    // afresh rather than inside the one closing.
    co_await reef::WaitUntil{[&window] { return !window || !window->ActiveInHierarchy(); }};
    unlockOnScreen_ = false;
    ShowUnlockQueue();
}

void UIGameMain::OpenGoalRedPacket() {
    if (RedPacketWindow* w = Open<RedPacketWindow>()) w->Init(false);
}
