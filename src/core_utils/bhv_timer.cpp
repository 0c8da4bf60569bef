/*
 * Counts frame time in curTime against endTime and invokes the callbacks when an interval ends.
 * Starting, stopping and delaying first cancel a pending delayed start, so at most one such
 * routine waits at a time.
 */
#include "core_utils/bhv_timer.h"

#include "platform/core/random.h"
#include "platform/core/time.h"

namespace BrinUtils {
namespace {

// The spread draws from the engine's random source (seeded by --seed), not from MyRandom,
// so it repeats from run to run without shifting the game's own sequence.
float SpreadFactor() { return reef::Random::Range(-1.0f, 1.0f); }

}  // namespace

void BhvTimer::OnCreate() {
    if (activeAtStart) StartTimer();
}

void BhvTimer::StartTimer() {
    CancelDelayedStart();
    _isRunning = true;
    loopTime = 0;
    endTime = targetTime;
}

void BhvTimer::StartTimer(float interval, int32_t repeat, float timeRnd) {
    CancelDelayedStart();
    targetLoop = repeat;
    _isRunning = true;
    endTime = targetTime = interval;
    loopTime = 0;
    targetTimeRandom = timeRnd;
}

void BhvTimer::DelayStartTimer(float delay, float interval) {
    StartTimer(interval, 1, 0);
    // StartTimer has just set the flag; clearing it keeps OnUpdate idle until RunAfter sets it
    // again.
    _isRunning = false;
    delayedStart_ = StartRoutine(RunAfter(delay));
}

void BhvTimer::StopTimer() {
    CancelDelayedStart();
    _isRunning = false;
}

reef::Routine BhvTimer::RunAfter(float delay) {
    co_await reef::WaitSeconds{delay};
    delayedStart_ = 0;
    _isRunning = true;
}

void BhvTimer::CancelDelayedStart() {
    if (delayedStart_ != 0) StopRoutine(delayedStart_);
    delayedStart_ = 0;
}

void BhvTimer::OnUpdate() {
    if (!_isRunning) return;
    curTime += reef::Time::DeltaTime();
    if (curTime < endTime) return;
    // Reset before the callbacks so that one of them may restart the timer: StartTimer zeroes
    // loopTime, and the check below then judges the new run.
    curTime = 0;
    ++loopTime;
    OnTimeEvents.Invoke();
    if (targetLoop <= 0 || loopTime < targetLoop) {
        endTime = targetTime;
        // A nominal 2 with a spread of 0.5 gives 1.5 to 2.5; a run's first interval has no spread.
        if (targetTimeRandom != 0) endTime += SpreadFactor() * targetTimeRandom;
    } else {
        _isRunning = false;
    }
}

}  // namespace BrinUtils
