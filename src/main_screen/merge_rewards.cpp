// What a merge brings on the main screen: the unlock window for a new level or a dragon,
// and the red packet of a completed merge goal. The windows are opened through the window
// manager by their roles (window_roles.h).
#include "game_state/window_roles.h"
#include "main_screen/ui_game_main.h"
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

void UIGameMain::OpenDragonWindow(int kind) {
    if (UnlockWindow* w = Open<UnlockWindow>()) w->InitGrantedDragon(kind);
}

void UIGameMain::OpenGoalRedPacket() {
    if (RedPacketWindow* w = Open<RedPacketWindow>()) w->Init(false);
}
