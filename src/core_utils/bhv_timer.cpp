#include "core_utils/bhv_timer.h"

#include <random>

#include "platform/core/time.h"

namespace BrinUtils {
namespace {

// The spread draws from its own generator so that it never shifts the game's sequence.
float SpreadFactor() {
    static std::mt19937 rng(std::random_device{}());
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
}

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
    curTime = 0;
    ++loopTime;
    OnTimeEvents.Invoke();
    if (targetLoop <= 0 || loopTime < targetLoop) {
        endTime = targetTime;
        if (targetTimeRandom != 0) endTime += SpreadFactor() * targetTimeRandom;
    } else {
        _isRunning = false;
    }
}

}  // namespace BrinUtils
