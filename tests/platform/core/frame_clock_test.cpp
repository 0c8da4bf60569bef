// Real-time frames: the step is the time since the last frame, kept within 0…1/3 s so a
// stall (a dragged window, a suspended laptop) or a clock going back never moves the game
// by more than a third of a second in one frame.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/engine.h"

using namespace std::chrono_literals;
using reef::Engine;

TEST(FrameClock, RealTimeStepsAreTheElapsedTimeWithinAThirdOfASecond) {
    struct Case {
        std::chrono::microseconds after;  // since the frame before
        double step;                      // the frame's unscaled delta
    };
    const Case cases[] = {
        {0us, 1.0 / 60},         // the first frame has no frame before it
        {16'667us, 0.016667},    // an ordinary frame
        {333'333us, 0.333333},   // just inside the bound
        {334'000us, 1.0 / 3},    // just past it
        {5'000'000us, 1.0 / 3},  // a stall
        {-2'000'000us, 0.0},     // the clock went back
        {50'000us, 0.05},        // and on from there
    };
    Engine engine;
    auto now = std::chrono::steady_clock::time_point{} + 100s;
    engine.SetFrameClock([&now] { return now; });
    double total = 0;
    for (const Case& c : cases) {
        now += c.after;
        engine.Frame();
        SCOPED_TRACE(c.after.count());
        EXPECT_NEAR(engine.UnscaledDeltaTime(), c.step, 1e-6);
        total += c.step;
    }
    EXPECT_NEAR(engine.UnscaledTime(), total, 1e-5);
}

// A fixed step ignores the clock altogether.
TEST(FrameClock, AFixedStepIgnoresRealTime) {
    Engine engine;
    auto now = std::chrono::steady_clock::time_point{} + 100s;
    engine.SetFrameClock([&now] { return now; });
    engine.SetFixedStep(0.5);
    for (auto jump : {0s, 10s, 1s}) {
        now += jump;
        engine.Frame();
        EXPECT_DOUBLE_EQ(engine.UnscaledDeltaTime(), 0.5);
    }
}
