// BhvShake: jitters its node's local position for a while, around a fixed origin or
// (moving mode) wandering from wherever it is; decay mode lets the jolts die down.
#pragma once

#include "platform/core/engine.h"

namespace BrinUtils {

class BhvShake : public reef::Component {
    REEF_COMPONENT(BhvShake)
  public:
    bool moveingMode = false;  // add the jolts to the current position (the node wanders)
    bool decayMode = false;    // the jolts shrink by `damping` each 60th of a second
    float damping = 0.01f;
    float shakeTime = 0.5f;    // seconds, when Shake is given no time
    reef::Vec3 intensity{0.05f, 0.05f, 0.05f};
    bool isShaking = false;

    // Shakes for `time` seconds (shakeTime when not above 0) at intensity × scale.
    void Shake(float time, float intensityScale);
    void OnEventShake() { Shake(0.5f, 1); }

    void OnCreate() override;
    void OnUpdate() override;

  private:
    void StopAtOrigin();
    reef::Vec3 _intensity;
    reef::Vec3 _originPos;
    float _timer = 0.5f;
};

}  // namespace BrinUtils
