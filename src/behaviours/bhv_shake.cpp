/*
 * Adds a fresh random jolt to the node's local position on each shaking frame, until the timer
 * runs out or decay has brought the intensity of all three axes near zero. Shake works on a copy
 * of the intensity, so decay leaves the configured value alone.
 */
#include "behaviours/bhv_shake.h"

#include "core_utils/my_random.h"
#include "platform/core/time.h"

namespace BrinUtils {

void BhvShake::OnCreate() {
    _intensity = intensity;
    _originPos = GetNode()->LocalPosition();
}

void BhvShake::Shake(float time, float intensityScale) {
    // A new shake during a running one keeps the old origin; reading the jolted position here
    // would make the node drift.
    if (!isShaking) _originPos = GetNode()->LocalPosition();
    _timer = time > 0 ? time : shakeTime;
    _intensity = intensity * intensityScale;
    isShaking = true;
}

void BhvShake::StopAtOrigin() {
    isShaking = false;
    GetNode()->SetLocalPosition(_originPos);
}

void BhvShake::OnUpdate() {
    if (!isShaking) return;
    const float dt = reef::Time::DeltaTime();
    _timer -= dt;
    if (_timer <= 0) {
        isShaking = false;
        if (!moveingMode) GetNode()->SetLocalPosition(_originPos);
        return;
    }
    const reef::Vec3 r{MyRandom::Range(-1.0f, 1.0f), MyRandom::Range(-1.0f, 1.0f),
                       MyRandom::Range(-1.0f, 1.0f)};
    const reef::Vec3 jolt = r.Scaled(_intensity);  // this frame's intensities, before decay
    if (decayMode) {
        // With damping 0.01 and a frame of 1/60 s an axis loses 1%, so 0.05 becomes 0.0495.
        for (float* axis : {&_intensity.x, &_intensity.y, &_intensity.z})
            *axis = *axis > 0.01f ? *axis - dt * *axis * damping * 60 : 0;
        if (_intensity.x < 0.01f && _intensity.y < 0.01f && _intensity.z < 0.01f) {
            StopAtOrigin();
            return;
        }
    }
    reef::Node* node = GetNode();
    node->SetLocalPosition(moveingMode ? node->LocalPosition() + jolt : _originPos + jolt);
}

}  // namespace BrinUtils
