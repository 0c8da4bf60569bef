/*
 * Counts frame time down to the next write; a suspend writes at once and restarts the full count,
 * so no periodic write follows right behind.
 */
#include "game_state/leave_time_keeper.h"

#include "game_state/game_save.h"
#include "platform/core/time.h"
#include "platform/services/datetime_text.h"

void LeaveTimeKeeper::WriteNow() {
    GameSave::Data().signTime = reef::FormatDateTime(reef::WallClock::Now());
    GameSave::Save();
}

void LeaveTimeKeeper::OnUpdate() {
    dueIn_ -= reef::Time::UnscaledDeltaTime();
    if (dueIn_ > 0) return;
    dueIn_ = kEverySeconds;
    WriteNow();
}

void LeaveTimeKeeper::OnSuspend() {
    WriteNow();
    dueIn_ = kEverySeconds;
}
