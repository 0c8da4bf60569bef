/*
 * Stores on the promise what a co_await waits for, then suspends, even for zero seconds.
 */
#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace reef {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = w.unscaled ? Wait::UnscaledSeconds : Wait::Seconds;
    wakeAt = (w.unscaled ? Time::UnscaledTime() : Time::TimeSinceStart()) + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
    if (child) child.destroy();
    // Release() empties r, leaving this promise the frame's only owner.
    child = r.Release();
    childFresh = true;
    wait = child ? Wait::Child : Wait::Frame;
    return {};
}

}  // namespace reef
