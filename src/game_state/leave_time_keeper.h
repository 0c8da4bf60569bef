// LeaveTimeKeeper: keeps the save's leave time (`signTime`) at the last moment the player
// was there, however the game ends.
//
// A quit writes it (GameManager, when disabled), but a killed process or a closed browser
// tab never gets that far: so it is also written every kEverySeconds of play and whenever
// the application is suspended (a page hidden or closing). Only time the game runs moves
// it, so the offline window of the next start measures the time the player was away.
#pragma once

#include "platform/core/engine.h"

class LeaveTimeKeeper : public reef::Component {
    REEF_COMPONENT(LeaveTimeKeeper)
public:
    static constexpr float kEverySeconds = 5.0f;  // of play, unscaled, between two writes

    // signTime = the local time now; the record is saved.
    static void WriteNow();

    void OnUpdate() override;
    void OnSuspend() override;

private:
    float dueIn_ = kEverySeconds;
};
