// PausingBehaviour: a base for components that stop while the shared `pause` flag is set.
// Subclasses put their per-frame work in OnUnpausedUpdate / OnUnpausedLateUpdate and hear
// OnPauseEnter / OnPauseExit as the pause begins and ends.
#pragma once

#include "platform/core/engine.h"

namespace BrinUtils {

class PausingBehaviour : public reef::Component {
  public:
    static inline bool pause = false;  // shared by every pausing component

    void OnEnable() override { _isPaused = pause; }
    void OnUpdate() override;
    void OnLateUpdate() override {
        if (!pause) OnUnpausedLateUpdate();
    }
    bool IsPaused() const { return _isPaused; }

  protected:
    virtual void OnUnpausedUpdate() {}
    virtual void OnUnpausedLateUpdate() {}
    virtual void OnPauseEnter() {}
    virtual void OnPauseExit() {}

  private:
    bool _isPaused = false;
};

inline void PausingBehaviour::OnUpdate() {
    if (pause) {
        if (!_isPaused) {
            _isPaused = true;
            OnPauseEnter();
        }
        return;
    }
    if (_isPaused) {
        _isPaused = false;
        OnPauseExit();
    }
    OnUnpausedUpdate();
}

}  // namespace BrinUtils
