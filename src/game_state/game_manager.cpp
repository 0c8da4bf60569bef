/*
 * Starts the game scene in a fixed order: the record first, then the main and tips windows, then
 * the components that watch and write the save. The offline decision reads the leave time the load
 * brought in, so it comes before the periodic writes begin. The sprite getters pass the request on
 * to the icon asset and give null when none is set.
 */
#include "game_state/game_manager.h"

#include <fmt/format.h>

#include "game_state/game_save.h"
#include "game_state/leave_time_keeper.h"
#include "game_state/save_store_watch.h"
#include "game_state/save_transfer.h"
#include "game_state/window_roles.h"
#include "platform/core/log.h"
#include "window_framework/ui_manager.h"

std::shared_ptr<const reef::Sprite> GameManager::GetSpriteFromIndex(int index) const {
    return fishIconData ? fishIconData->GetBackGround(index) : nullptr;
}
std::shared_ptr<const reef::Sprite> GameManager::GetJunmpSpriteFromIndex(int index) const {
    return fishIconData ? fishIconData->GetJumpSprite(index) : nullptr;
}
std::shared_ptr<const reef::Sprite> GameManager::GetBigFishSpriteFromIndex(int index) const {
    // This lookup is asked for the index plus one, unlike its siblings: index 0 requests picture
    // 1.
    return fishIconData ? fishIconData->GetBigFishSprite(index + 1) : nullptr;
}
std::shared_ptr<const reef::Sprite> GameManager::GetDragonSprite(int index) const {
    return fishIconData ? fishIconData->GetDragonBigSprite(index) : nullptr;
}

std::string GameManager::ChangeCoinNumToBigUnit(int num) {
    return fmt::format("{:.2f}", static_cast<float>(num) / 10000.0f);
}

bool GameManager::ShouldOfferOffline() {
    const SaveData& d = GameSave::Data();
    bool fishInPool = false;
    // A pool entry of -1 means no fish, so level 0 already counts as one.
    for (int level : d.fishInPoorList) fishInPool |= level >= 0;
    return fishInPool && !d.signTime.empty();
}

void GameManager::OnCreate() {
    s_instance = this;
    if (useGameSave) GameSave::Load();
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        reef::Log::Error("GameManager: the scene has no UIManager");
        return;
    }
    if (MainScreenWindow* main = ui->OpenWindow<MainScreenWindow>()) main->Init();
    ui->OpenWindow<TipsWindow>();
    GetNode()->AddComponent<SaveStoreWatch>();  // tips are up: the player hears of a failing save
    const bool imported = SaveTransfer::TakeImported();  // no time away: the old scene just left
    if (!imported && ShouldOfferOffline())
        if (OfflineWindow* offline = ui->OpenWindow<OfflineWindow>()) offline->Init();
    // After the offline decision, which reads the leave time this keeps moving.
    GetNode()->AddComponent<LeaveTimeKeeper>();
}

// This saves the whole record, so a change still waiting for the frame's end is written too.
void GameManager::OnDisable() { LeaveTimeKeeper::WriteNow(); }
