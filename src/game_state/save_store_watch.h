// SaveStoreWatch: tells the player when the save cannot be written, and keeps trying.
//
// While the settings store refuses writes (locked by another program, read-only folder,
// full disk) the game plays on in memory: the store keeps every change and this component
// retries it every few seconds, so once the store works again nothing of the session is
// lost. A tip tells the player when saving stops and when it works again, and at the start
// when progress an earlier run could not store was brought back.
#pragma once

#include "platform/core/engine.h"
#include "platform/services/settings_backend.h"

class SaveStoreWatch : public reef::Component {
    REEF_COMPONENT(SaveStoreWatch)
public:
    static constexpr const char* kFailingTip = "tip.saveFailing";
    static constexpr const char* kRecoveredTip = "tip.saveRecovered";
    // The store brought back progress an earlier run could not store.
    static constexpr const char* kTakenInTip = "tip.saveTakenIn";
    static constexpr const char* kNoStorageNotice = "page.noStorage";  // beside the game, for good
    static constexpr float kRetrySeconds = 3.0f;  // between retries while writes fail

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    static void Tell(reef::StoreState state);
    float retryIn_ = kRetrySeconds;
};
