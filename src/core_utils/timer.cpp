/*
 * Adds up elapsed time and moves the state from Running to Finished; OnFinished reports that
 * change for a single tick, so the owner asks after each Tick.
 */
#include "core_utils/timer.h"

#include <algorithm>

#include "platform/core/time.h"

namespace BrinUtils {

void Timer::StartTimer(float d) {
    state = State::Running;
    duration = d;
    elapseTime = 0;
    paused = false;
    onFinished_ = false;
}

void Timer::Tick(float dt) {
    if (paused) return;
    elapseTime += dt == -1 ? reef::Time::DeltaTime() : dt;
    // Tested before the finish check, so a looping timer stays Finished until the next tick
    // instead of restarting within the same one.
    if (state == State::Finished && loop) {
        state = State::Running;
        elapseTime = 0;  // a new lap starts at zero; this tick's step is not carried over
    } else if (state == State::Running && elapseTime >= duration) {
        state = State::Finished;
    }
    onFinished_ = false;
    if (state != _lastState) {
        _lastState = state;
        onFinished_ = state == State::Finished;
    }
}

float Timer::progress() const {
    if (duration <= 0) return 1;
    return std::clamp(elapseTime / duration, 0.0f, 1.0f);
}

}  // namespace BrinUtils
