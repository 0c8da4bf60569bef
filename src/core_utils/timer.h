// A plain countdown the owner ticks, then asks whether it finished on that tick.
#pragma once

#include <cstdint>

namespace BrinUtils {

class Timer {
  public:
    enum class State : int32_t { Idle = 0, Running = 1, Finished = 2 };

    // Stays Idle until StartTimer.
    explicit Timer(float duration = 0, bool loop = false) : duration(duration), loop(loop) {}

    // Runs from zero for `duration` seconds.
    void StartTimer(float duration);
    // Advances by dt seconds (the frame's time step when dt is -1); nothing while paused.
    void Tick(float dt = -1);

    bool IsRunning() const { return state == State::Running; }
    bool IsFinshed() const { return state == State::Finished; }
    // True only for the tick on which the timer finished.
    bool OnFinished() const { return onFinished_; }
    // Elapsed share of the duration, 0…1 (1 for a zero duration).
    float progress() const;
    float ElapseTime() const { return elapseTime; }
    void SetElapseTime(float t) { elapseTime = t; }

    State state = State::Idle;
    State _lastState = State::Idle;  // the state seen at the previous tick
    float duration = 0;
    float elapseTime = 0;
    bool loop = false;
    bool paused = false;

  private:
    bool onFinished_ = false;
};

}  // namespace BrinUtils
