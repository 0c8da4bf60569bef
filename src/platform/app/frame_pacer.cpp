#include "platform/app/frame_pacer.h"

#include <thread>

namespace reef {

FramePacer::FramePacer(Now now, SleepUntil sleepUntil)
    : now_(now ? std::move(now) : Now([] { return Clock::now(); })),
      sleepUntil_(sleepUntil ? std::move(sleepUntil)
                             : SleepUntil([](Clock::time_point t) { std::this_thread::sleep_until(t); })) {}

void FramePacer::Wait(int fps) {
    if (fps <= 0) return;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = now_();
    if (fps != fps_ || due_ == Clock::time_point{}) {  // the first frame, or a new rate
        fps_ = fps;
        due_ = now;
    }
    const Clock::time_point next = due_ + interval;
    if (now > next + interval) {
        // More than a frame behind: the schedule starts again here, no frames rushed to catch up.
        due_ = now;
        return;
    }
    due_ = next;
    if (next > now) sleepUntil_(next);
}

}  // namespace reef
