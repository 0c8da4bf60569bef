// Paces the interactive loop at a frame rate on a fixed schedule: frame k is due at
// start + k / fps, so a sleep that wakes late makes the next wait shorter instead of the whole
// run slower (sleeping "one frame minus the work" each time drifts below the rate by every
// overshoot). A frame more than an interval behind starts the schedule again from now rather
// than rushing frames to catch up.
#pragma once

#include <chrono>
#include <functional>

namespace reef {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // Real time by default; tests hand in their own clock and sleep.
    FramePacer(Now now = {}, SleepUntil sleepUntil = {});
    // Called at the end of each frame: waits until the next one is due at `fps`.
    void Wait(int fps);

  private:
    Now now_;
    SleepUntil sleepUntil_;
    Clock::time_point due_{};  // when the last frame was due
    int fps_ = 0;
};

}  // namespace reef
