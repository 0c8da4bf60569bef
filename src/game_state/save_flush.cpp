/*
 * Writes a changed save record in the Destruction phase and again at teardown.
 */
#include "game_state/save_flush.h"

#include "game_state/game_save.h"

SaveFlush::~SaveFlush() {
    if (GameSave::IsDirty()) GameSave::Save();
}

void SaveFlush::OnPhase(reef::FramePhase) { GameSave::SaveIfDirty(); }
