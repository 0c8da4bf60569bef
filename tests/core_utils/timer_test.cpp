/*
 * Advances Timer objects by hand with Tick and checks the tick on which finishing is reported, the
 * restart of a looping timer, and how idle and paused timers treat time.
 */
#include "core_utils/timer.h"

#include <gtest/gtest.h>

using BrinUtils::Timer;

TEST(TimerTest, ReportsFinishOnTheFinishingTickOnly) {
    Timer t(0);
    t.StartTimer(1);
    std::vector<bool> finished;
    // Elapsed time runs 0.4, 0.8, 1.2, so the third tick is the first to pass the duration of 1.
    for (int i = 0; i < 5; ++i) {
        t.Tick(0.4f);
        finished.push_back(t.OnFinished());
    }
    EXPECT_EQ(finished, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_TRUE(t.IsFinshed());
    EXPECT_FALSE(t.IsRunning());
    EXPECT_FLOAT_EQ(t.progress(), 1);
}

TEST(TimerTest, LoopingRestartsFromZero) {
    Timer t(1, true);
    t.StartTimer(1);
    t.Tick(1.5f);
    EXPECT_TRUE(t.OnFinished());
    // The tick after the finish only restarts the loop: neither its 0.3 nor the surplus 0.5 is
    // carried into the new round.
    t.Tick(0.3f);
    EXPECT_TRUE(t.IsRunning());
    EXPECT_FLOAT_EQ(t.ElapseTime(), 0);
    EXPECT_FALSE(t.OnFinished());
    t.Tick(1.0f);
    EXPECT_TRUE(t.OnFinished());
}

TEST(TimerTest, PausedAndIdleTimers) {
    Timer t(2);
    EXPECT_EQ(t.state, Timer::State::Idle);
    t.Tick(5);  // idle: time counts, the state stays
    EXPECT_EQ(t.state, Timer::State::Idle);
    EXPECT_FLOAT_EQ(t.ElapseTime(), 5);
    t.StartTimer(2);
    t.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.progress(), 0.25f);
    t.paused = true;
    t.Tick(10);
    EXPECT_FLOAT_EQ(t.ElapseTime(), 0.5f);
    EXPECT_TRUE(t.IsRunning());
    t.StartTimer(1);  // restarting clears the pause
    EXPECT_FALSE(t.paused);
    Timer zero;
    EXPECT_FLOAT_EQ(zero.progress(), 1);
}
