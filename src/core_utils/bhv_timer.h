// Scene component: fires its callbacks each time an interval of game time elapses, a given
// number of times or endlessly, optionally with a random spread of the interval.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace BrinUtils {

class BhvTimer : public reef::Component {
    REEF_COMPONENT(BhvTimer)

  public:
    bool activeAtStart = true;    // start on creation
    int32_t targetLoop = 0;       // intervals to run; 0 or less: endless
    float curTime = 0;            // time counted in the current interval
    float endTime = 0;            // length of the current interval
    float targetTime = 2;         // the nominal interval
    int32_t loopTime = 0;         // intervals completed
    float targetTimeRandom = 0;   // each next interval is targetTime ± up to this
    reef::Signal<> OnTimeEvents;  // run at the end of each interval

    // Runs with the current settings; curTime is kept (ResetTime first to start from zero).
    void StartTimer();
    // Runs `repeat` intervals of `interval` seconds, spread by up to ±timeRnd.
    void StartTimer(float interval, int32_t repeat = 1, float timeRnd = 0);
    // As StartTimer(interval, 1, 0), but begins running only after `delay` seconds.
    void DelayStartTimer(float delay, float interval);
    // Counts the current interval from zero again.
    void ResetTime() { curTime = 0; }
    // Stops counting (a pending delayed start is cancelled too).
    void StopTimer();
    // curTime / targetTime; with a random spread it can pass 1 before the interval ends.
    float GetProgress() const { return targetTime != 0 ? curTime / targetTime : 0; }

    float CurTime() const { return curTime; }
    float LeftTime() const { return endTime - curTime; }
    bool isRunning() const { return _isRunning; }

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(OnTimeEvents); }

  private:
    reef::Routine RunAfter(float delay);
    void CancelDelayedStart();
    bool _isRunning = false;
    reef::RoutineId delayedStart_ = 0;
};

}  // namespace BrinUtils
