/*
 * Drives the engine frame by frame with chosen durations and checks the rate FPSWatcher writes to
 * its static f_Fps. The figure is shared by all watchers and changes only once a watcher's
 * interval has passed, so the tests run enough frames to cross it before they expect a new value.
 */
#include "debug_aids/fps_watcher.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/services/app_services.h"

using BrinUtils::FPSWatcher;

namespace {

class FpsTest : public ::testing::Test {
  protected:
    // Both values are global and outlive a test, so they are put back to known ones.
    void SetUp() override {
        FPSWatcher::f_Fps = 0;
        reef::AppServices::SetTargetFrameRate(-1);
    }
    reef::Engine engine;
};

TEST_F(FpsTest, TheTargetFrameRateIsSetOnlyWhenAsked) {
    reef::Node::Create("a")->AddComponent<FPSWatcher>();
    EXPECT_EQ(reef::AppServices::TargetFrameRate(), -1);
    reef::Node* n = reef::Node::Create("b");
    // The node stays inactive while the fields are set, so the watcher starts with them already in
    // place.
    n->SetActive(false);
    auto* w = n->AddComponent<FPSWatcher>();
    w->SetTargetFrameRate = true;
    w->targetFrameRate = 30;
    n->SetActive(true);
    EXPECT_EQ(reef::AppServices::TargetFrameRate(), 30);
}

TEST_F(FpsTest, ASteadyRateIsMeasuredEachHalfSecond) {
    auto* w = reef::Node::Create("w")->AddComponent<FPSWatcher>();
    engine.RunFrames(15, 1 / 30.0);  // exactly 0.5 s: not yet past the interval
    EXPECT_EQ(FPSWatcher::f_Fps, 0);
    // The sixteenth frame passes the half second: 16 frames over 16/30 s give 30, and the frame
    // count starts again from zero.
    engine.Step(1 / 30.0);
    EXPECT_NEAR(FPSWatcher::f_Fps, 30, 0.5f);
    EXPECT_EQ(w->i_Frames, 0);
    engine.RunFrames(60, 1 / 30.0);
    EXPECT_NEAR(FPSWatcher::f_Fps, 30, 0.5f);
    engine.RunFrames(40, 1 / 60.0);
    EXPECT_NEAR(FPSWatcher::f_Fps, 60, 1.0f);
}

TEST_F(FpsTest, RealTimeIsMeasuredWhileTheGameIsSlowedOrPaused) {
    reef::Node::Create("w")->AddComponent<FPSWatcher>();
    reef::Time::SetTimeScale(0);
    engine.RunFrames(40, 1 / 60.0);
    reef::Time::SetTimeScale(1);
    EXPECT_NEAR(FPSWatcher::f_Fps, 60, 1.0f);
}

TEST_F(FpsTest, SlowFramesCountTheirRealTimeNotTheClampedStep) {
    reef::Node::Create("w")->AddComponent<FPSWatcher>();
    engine.RunFrames(60, 1 / 60.0);
    EXPECT_NEAR(FPSWatcher::f_Fps, 60, 1.0f);
    for (int i = 0; i < 4; ++i) engine.Step(1 / 3.0, 0.4);  // the engine clamps 0.4 s frames
    // Each 0.4 s frame makes 1 / 0.4 = 2.5 per second; timing by the clamped 1/3 s step would give
    // 3.
    EXPECT_NEAR(FPSWatcher::f_Fps, 2.5f, 0.05f) << "the last measurement: two 0.4 s frames";
    EXPECT_NEAR(reef::Time::RealTime(), 1.0 + 1.6, 1e-6);
    EXPECT_NEAR(reef::Time::UnscaledTime(), 1.0 + 4 / 3.0, 1e-6);
}

TEST_F(FpsTest, TheLastWatcherToMeasureWinsAndTheFigureOutlivesIt) {
    auto* a = reef::Node::Create("a")->AddComponent<FPSWatcher>();
    auto* b = reef::Node::Create("b")->AddComponent<FPSWatcher>();
    a->f_UpdateInterval = 0.2f;
    b->f_UpdateInterval = 0.2f;
    b->i_Frames = 100;  // b counts as if it had seen more frames: it measures after a
    // 13 frames last about 0.217 s, just past the 0.2 s interval. a alone would read 60; b's head
    // start gives about 113 / 0.217 = 520, so a figure above 100 shows that b wrote last.
    engine.RunFrames(13, 1 / 60.0);
    EXPECT_GT(FPSWatcher::f_Fps, 100) << "b ran after a in the same frame";
    reef::Node::DestroyImmediate(b->GetNode());
    reef::Node::DestroyImmediate(a->GetNode());
    const float kept = FPSWatcher::f_Fps;
    engine.RunFrames(30);
    EXPECT_EQ(FPSWatcher::f_Fps, kept);
}

}  // namespace
