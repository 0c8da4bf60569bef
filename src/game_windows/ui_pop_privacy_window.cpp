/*
 * Asks for consent and reports the answer to whoever called Init. OnButtonDown receives the
 * button's name: the document buttons leave the window open, while the two answers go through
 * Close. The handler given to Init runs when the out-animation ends, not at the press.
 */
#include "game_windows/ui_pop_privacy_window.h"

#include "game_windows/game_documents.h"
#include "game_windows/ui_loading.h"
#include "platform/services/settings.h"
#include "window_framework/ui_pop_animate.h"

// A setting that was never stored reads as 0, so a first start counts as not agreed.
bool UIPopPrivacyWindow::HasAgree() { return reef::Settings::GetInt("agree", 0) == 1; }

std::string UIPopPrivacyWindow::PrivacyPolicyURL() {
    return URL_Privacy_Policy.empty() ? PrivacyPolicyPage() : URL_Privacy_Policy;
}

std::string UIPopPrivacyWindow::UserAgreementURL() {
    return URL_User_Agreement.empty() ? UserAgreementPage() : URL_User_Agreement;
}

void UIPopPrivacyWindow::Init(std::function<void(bool)> onClose) {
    onWindowClose = std::move(onClose);
    if (auto* pop = GetComponent<UIPopAnimate>()) pop->PopStart(nullptr);
}

void UIPopPrivacyWindow::OnButtonDown(const std::string& type) {
    if (type == "agreement") {
        OpenDocument(UserAgreementURL());
    } else if (type == "privacy") {
        OpenDocument(PrivacyPolicyURL());
    } else if (type == "agree") {
        // Consent is stored at the press, before the animation. Loading also starts without
        // waiting for the window to finish leaving.
        reef::Settings::SetInt("agree", 1);
        Close(true);
        if (UILoading* loader = Loader.Get()) loader->StartLoading();
    } else if (type == "cancel") {
        // Nothing is stored on refusal, so HasAgree stays false and the question returns at the
        // next start.
        Close(false);
    }
}

void UIPopPrivacyWindow::Close(bool result) {
    auto* pop = GetComponent<UIPopAnimate>();
    if (!pop) return;
    pop->PopEnd([this, result, self = reef::Handle<UIPopPrivacyWindow>(this)] {
        // The window may be destroyed by its own animator right after this runs.
        if (self && onWindowClose) onWindowClose(result);
    });
}
