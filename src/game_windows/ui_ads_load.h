// The waiting pop-up of a rewarded video. No video is ever shown: after 30 seconds it
// tells the player that red packets are queued and hides itself.
#pragma once

#include "platform/core/component.h"

class UIADSLoad : public reef::Component {
    REEF_COMPONENT(UIADSLoad)
  public:
    static constexpr float kWaitSeconds = 30;
    static constexpr const char* kQueuedTip = "tip.adQueued";

    // Restarts the wait, plays the in-animation of this node's animator and raises the
    // window above every other.
    void Init();
    // Hides the window.
    void VideoStart();

    void OnUpdate() override;

  private:
    float time = 0;  // seconds waited since Init
};
