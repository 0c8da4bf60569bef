// SaveFlush: writes the save record at most once a frame, at the frame's end.
//
// Changes made during a frame (a credit, a purchase, a merge) only mark the record
// (GameSave::MarkDirty); this service writes it after the frame's updates, routines, tweens
// and destruction, before the scene switch and the render, so a change reaches the store
// in the frame that made it. A change still waiting when the engine goes is written then.
#pragma once

#include "platform/core/engine.h"

class SaveFlush : public reef::EngineService {
  public:
    ~SaveFlush() override;
    void OnPhase(reef::FramePhase) override;
    unsigned Phases() const override {
        return 1u << static_cast<unsigned>(reef::FramePhase::Destruction);
    }
};
