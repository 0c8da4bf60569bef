#include "game_state/save_store_watch.h"

#include "game_state/game_text.h"

#include <string>

#include "events/global_event.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

void SaveStoreWatch::Tell(reef::StoreState state) {
    if (state == reef::StoreState::Ok) {
        ShowTip(kRecoveredTip);
    } else {
        reef::Log::Warning("save: cannot be written now ({}); playing on in memory", reef::Settings::Problem());
        ShowTip(kFailingTip);
        // Nothing can be kept at all (a browser page without storage): the page says so
        // until the player dismisses it, not only for a tip's second.
        if (state == reef::StoreState::Volatile) reef::AppServices::ShowPageNotice(GameText(kNoStorageNotice));
    }
}

void SaveStoreWatch::OnEnable() { reef::Settings::SetStateListener(&SaveStoreWatch::Tell); }

void SaveStoreWatch::OnStart() {
    if (!reef::Settings::Recovered().empty()) ShowTip(kTakenInTip);
    if (reef::Settings::State() != reef::StoreState::Ok) Tell(reef::Settings::State());
}

void SaveStoreWatch::OnUpdate() {
    if (reef::Settings::State() != reef::StoreState::Failing) return;
    retryIn_ -= reef::Time::UnscaledDeltaTime();
    if (retryIn_ > 0) return;
    retryIn_ = kRetrySeconds;
    reef::Settings::Retry();
}

void SaveStoreWatch::OnDisable() { reef::Settings::SetStateListener(nullptr); }
