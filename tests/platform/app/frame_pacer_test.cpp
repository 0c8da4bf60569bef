// The interactive loop's pacing keeps the exact rate when sleeps wake late, and neither
// rushes nor stalls after a long frame.
#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace reef;
using namespace std::chrono;

namespace {

struct FakeTime {
    FramePacer::Clock::time_point now{seconds(100)};
    microseconds overshoot{0};  // every sleep wakes this late
    std::vector<FramePacer::Clock::time_point> wakes;
    FramePacer Pacer() {
        return FramePacer([this] { return now; },
                          [this](FramePacer::Clock::time_point t) {
                              now = t + overshoot;
                              wakes.push_back(now);
                          });
    }
};

TEST(FramePacer, HoldsTheRateExactlyWhenEverySleepWakesLate) {
    for (int overshootUs : {0, 300, 2000}) {
        FakeTime t;
        t.overshoot = microseconds(overshootUs);
        FramePacer pacer = t.Pacer();
        const auto start = t.now;
        constexpr int kFrames = 600;
        for (int i = 0; i < kFrames; ++i) {
            t.now += microseconds(4000);  // the frame's own work
            pacer.Wait(60);
        }
        // After the first frame's work, 600 frames at 60 fps take 10 s, whatever the overshoot
        // (it only shifts the last wake).
        const double seconds = duration<double>(t.now - start).count();
        EXPECT_NEAR(seconds, 0.004 + 10.0 + overshootUs * 1e-6, 1e-4) << "overshoot " << overshootUs << " µs";
    }
}

TEST(FramePacer, AFrameFarBehindRestartsTheScheduleAndAFullFrameIsNotSleptAfter) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.Wait(60);
    t.now += milliseconds(100);  // a stall of six frames
    const size_t wakes = t.wakes.size();
    const auto afterStall = t.now;
    pacer.Wait(60);
    EXPECT_EQ(t.wakes.size(), wakes) << "a late frame was slept after";
    // The next frame is due an interval after the stall: no frames rushed to catch up.
    t.now += milliseconds(4);
    pacer.Wait(60);
    ASSERT_EQ(t.wakes.size(), wakes + 1);
    EXPECT_NEAR(duration<double>(t.wakes.back() - afterStall).count(), 1 / 60.0, 1e-6);
    // A frame whose work takes the whole interval goes on at once.
    t.now += microseconds(16667);
    pacer.Wait(60);
    EXPECT_EQ(t.wakes.size(), wakes + 1);
}

}  // namespace
