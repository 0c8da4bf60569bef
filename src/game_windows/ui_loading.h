// UILoading: the loading scene's controller. Asks for consent on the first start, then
// fills the bar in two seconds while the game scene loads, and lets it in when both are done.
// Before anything else, it tells the player when the settings file was damaged and nothing
// of it could be read back, naming where the file was kept; a damaged store never brings
// the consent window back (what came back of it may lack the consent row).
// A refusal quits; where the application cannot quit (a browser page) it shows the declined
// page instead, from which the consent can be asked again.
#pragma once

#include <memory>

#include "platform/core/engine.h"

namespace reef {
class Image;
}
class UIPopPrivacyWindow;
class UINotice;
class UIConsentDeclined;

class UILoading : public reef::Component {
    REEF_COMPONENT(UILoading)
public:
    static constexpr const char* kGameScene = "Game";

    reef::Handle<reef::Image> uiBar;  // filled image: the progress
    bool loadCompleted = false;       // the bar is full and the switch was released
    reef::Handle<UIPopPrivacyWindow> uIPopPrivacyWindow;
    reef::Handle<UINotice> damagedNotice;  // the message box for a store nothing came back from
    static constexpr const char* kDamagedText = "notice.storeDamaged";
    reef::Handle<UIConsentDeclined> uIConsentDeclined;  // hidden until a refusal that cannot quit

    // Pauses the bar and shows the consent window (hiding the declined page).
    void AskConsent();
    // Starts the loading routine.
    void StartLoading();
    // Stores the consent: "agree" = 1 and "Singin" = 1.
    void OnSingin();

    float Progress() const { return curProgressValue; }
    bool IsPausing() const { return isPausing; }

    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        v(uiBar, uIPopPrivacyWindow, damagedNotice, uIConsentDeclined);
    }

private:
    void OnDeclined();
    reef::Routine LoadingRoutine();
    // Consent, or loading when it is given.
    void AskOrLoad();
    bool noticeUp = false;  // the damaged-store message is up
    float curProgressValue = 0;  // shown progress, 0 … 100
    std::shared_ptr<reef::SceneLoad> operation;
    bool isPausing = false;  // the consent window is up
};
