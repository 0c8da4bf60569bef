/*
 * Returns the player to the consent question; without a loader nothing happens.
 */
#include "game_windows/ui_consent_declined.h"

#include "game_windows/ui_loading.h"

void UIConsentDeclined::ClickReadAgain() {
    if (UILoading* loader = Loader.Get()) loader->AskConsent();
}
