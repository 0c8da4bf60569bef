/*
 * Runs the start-up sequence: a possible damage notice, then consent, then loading behind a
 * progress bar. OnStart either shows the notice or goes straight to AskOrLoad; after a notice,
 * OnUpdate makes that call once the message is gone. isPausing holds the bar while a window waits
 * for an answer. The scene loads in the background but may not activate until OnUpdate has filled
 * the bar.
 */
#include "game_windows/ui_loading.h"

#include "game_state/game_text.h"
#include "game_windows/ui_notice.h"
#include "game_windows/ui_consent_declined.h"
#include "game_windows/ui_pop_privacy_window.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"
#include "platform/ui/image.h"

void UILoading::OnStart() {
    std::string kept = reef::Settings::DamagedFileKept();
    UINotice* notice = damagedNotice.Get();
    if (!kept.empty()) {
        // The player had a store on this device: the consent was theirs to give already,
        // and asking again would only add to the loss.
        if (!UIPopPrivacyWindow::HasAgree()) reef::Settings::SetInt("agree", 1);
    }
    // A partly recovered file raises no notice; without a notice box in the scene the start simply
    // goes on.
    if (!kept.empty() && reef::Settings::DamagedRowsRead() == 0 && notice) {
        isPausing = true;
        noticeUp = true;
        notice->GetNode()->SetActive(true);
        notice->Init(GameText(kDamagedText, {kept}), nullptr);
        return;
    }
    AskOrLoad();
}

void UILoading::AskOrLoad() {
    if (UIPopPrivacyWindow::HasAgree()) {
        StartLoading();
        return;
    }
    AskConsent();
}

void UILoading::AskConsent() {
    isPausing = true;
    // This can be a second request made from the declined page, which would otherwise stay
    // visible.
    if (UIConsentDeclined* declined = uIConsentDeclined.Get()) declined->GetNode()->SetActive(false);
    UIPopPrivacyWindow* window = uIPopPrivacyWindow.Get();
    if (!window) {
        reef::Log::Error("UILoading: no consent window in the scene");
        return;
    }
    window->GetNode()->SetActive(true);
    window->Init([this](bool agreed) {
        if (agreed)
            OnSingin();
        else
            OnDeclined();
    });
}

void UILoading::OnDeclined() {
    UIConsentDeclined* declined = uIConsentDeclined.Get();
    // With no declined page to show, quitting is requested even where CanQuit is false.
    if (reef::AppServices::CanQuit() || !declined) {
        reef::Engine::Current().RequestQuit();
        return;
    }
    // A page cannot close itself: left on a paused bar, the player would wait for nothing.
    declined->GetNode()->SetActive(true);
}

void UILoading::StartLoading() { StartRoutine(LoadingRoutine()); }

reef::Routine UILoading::LoadingRoutine() {
    isPausing = false;
    // An existing load is kept, so running the routine again does not load the scene twice.
    if (!operation) {
        operation = reef::Engine::Current().LoadSceneAsync(kGameScene);
        operation->allowActivation = false;
    }
    // The lambda holds its own shared pointer, so the load object outlives the wait. A failed load
    // ends the wait too.
    reef::WaitUntil loaded([load = operation] { return load->isDone || load->failed; });
    co_await std::move(loaded);
}

void UILoading::OnSingin() {
    reef::Settings::SetInt("agree", 1);
    reef::Settings::SetInt("Singin", 1);
}

void UILoading::OnUpdate() {
    if (noticeUp) {
        // OK or close: either way the player has read it.
        UINotice* notice = damagedNotice.Get();
        // The notice was given no OK action, so its closing is detected by watching its node each
        // frame.
        if (notice && notice->GetNode()->ActiveInHierarchy()) return;
        noticeUp = false;
        AskOrLoad();
        return;
    }
    if (isPausing || loadCompleted) return;
    // Adds 50 points a second: a frame of 0.02 s adds 1, so the bar needs 100 such frames. The
    // last step may go slightly past 100.
    if (curProgressValue < 100) curProgressValue += reef::Time::DeltaTime() * 50.0f;
    if (reef::Image* bar = uiBar.Get()) bar->SetFillAmount(curProgressValue / 100.0f);
    if (curProgressValue >= 100) {
        // Ends the updates, so activation is released only once.
        loadCompleted = true;
        if (operation) operation->allowActivation = true;
    }
}
