/*
 * Drives tweens through a real engine at a fixed 60 frames per second and compares the tweened
 * values, the handle's state and the callback counts after a known number of frames. A tween is
 * made by a tween:: function, shaped by chained calls, and then stepped by the engine until it
 * completes or is killed. Durations are mostly whole numbers of frames, so halfway points and ends
 * can be worked out by hand. Later tests cover the harder cases: callbacks that change the tweens
 * being stepped, targets that are destroyed, and handles that outlive their tween.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_fixture.h"

using namespace reef;
using tween_test::FakeGraphic;
using tween_test::FakeGroup;
using tween_test::TweenTest;

namespace {

TEST_F(TweenTest, MoveReachesItsTargetExactlyAfterItsDurationAndDies) {
    node->SetPosition({5, 7, 0});
    int completed = 0;
    Tween t = tween::MoveTo(node, {100.3f, -20.7f, 1}, 0.25f).WhenCompleted([&] { ++completed; });
    Frames(14);
    EXPECT_TRUE(t.IsPlaying());
    // After 14 of 15 frames the target must not be reached yet, which catches a tween that ends a
    // frame early.
    EXPECT_NE(node->Position(), (Vec3{100.3f, -20.7f, 1}));
    Frames(1);  // 15 frames = 0.25 s
    // Equality without tolerance asks for the target itself at the end. Computing start + (target
    // - start) in floats may land a hair beside 100.3.
    EXPECT_EQ(node->Position(), (Vec3{100.3f, -20.7f, 1}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    // The finished tween is gone, so further frames must not run its callback again.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxes) {
    node->SetLocalPosition({-100, 27.6f, 3});
    tween::MoveLocalXTo(node, 0, 0.25f);
    Frames(8);
    // The setter has to read the current position and replace x alone. Had it kept the whole
    // vector from the start, the next frame would put y back to 27.6.
    node->SetLocalPosition({node->LocalPosition().x, 50, 3});  // someone else moves y meanwhile
    Frames(7);
    EXPECT_EQ(node->LocalPosition(), (Vec3{0, 50, 3}));
}

TEST_F(TweenTest, TweensThatSetNoEaseUseTheProjectDefault) {
    EXPECT_EQ(tween::DefaultEase(), Ease::OutQuad);
    tween::MoveLocalXTo(node, 100, 1);
    Frames(30);
    // Out-quad at one half is 1 - 0.5 * 0.5 = 0.75, so x is 75 of 100.
    EXPECT_NEAR(node->LocalPosition().x, 75, 0.1f);  // out-quad at one half

    Node* other = Node::Create("other");
    // The new default applies to tweens made from here on. A separate node is used because the
    // first tween is still running and would write the same x.
    tween::SetDefaultEase(Ease::Linear);
    tween::MoveLocalXTo(other, 100, 1);
    Frames(30);
    EXPECT_NEAR(other->LocalPosition().x, 50, 0.1f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween t = tween::MoveLocalXTo(node, 100, 1).WithDelay(0.5f).WithEase(Ease::Linear);
    // 15 frames are 0.25 s, half of the delay, so this move to 50 comes before the start value is
    // read.
    Frames(15);
    node->SetLocalPosition({50, 0, 0});
    Frames(15);  // delay over: starts from 50
    EXPECT_EQ(node->LocalPosition().x, 50);
    EXPECT_NEAR(t.Elapsed(), 0, 1e-4f);
    Frames(30);
    // Halfway from 50 to 100 is 75; a start read when the tween was made would give 50. Elapsed
    // and Duration both leave the delay out.
    EXPECT_NEAR(node->LocalPosition().x, 75, 0.05f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    EXPECT_EQ(t.Duration(), 1.0f);
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    node->SetLocalPosition({5, 0, 0});
    // With Relative the 10 is an offset from the start value: 5 + 10 = 15.
    tween::MoveLocalXTo(node, 10, 0.5f).Relative();
    Seconds(0.5);
    EXPECT_EQ(node->LocalPosition().x, 15);

    Node* m = Node::Create("m");
    // From swaps the ends: the given 0 becomes the start and the node's present scale of 1 the
    // goal. The 0.5 s are 30 frames, so the first frame shows 1/30.
    tween::ScaleTo(m, 0.0f, 0.5f).From().WithEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(m->LocalScale().x, 1.0f / 30, 1e-4f);  // jumped to 0, heading back to 1
    Seconds(0.5);
    EXPECT_EQ(m->LocalScale(), Vec3::One());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Node* other = Node::Create("other");
    // At scale 0 scaled time stands still, so only the unscaled tween can finish in these 30
    // frames.
    engine.SetTimeScale(0);
    tween::MoveLocalXTo(node, 100, 0.5f);
    tween::MoveLocalXTo(other, 100, 0.5f).OnUnscaledTime();
    Seconds(0.5);
    EXPECT_EQ(node->LocalPosition().x, 0);
    EXPECT_EQ(other->LocalPosition().x, 100);
    engine.SetTimeScale(2);
    // At scale 2, 0.25 s of frames count as 0.5 s, the whole duration of the tween that was held
    // back.
    Seconds(0.25);
    EXPECT_EQ(node->LocalPosition().x, 100);
}

TEST_F(TweenTest, TweenMadeInACompletionCallbackStartsOnTheNextUpdate) {
    Tween second;
    tween::Wait(0.1f).WhenCompleted(
        [&] { second = tween::MoveLocalXTo(node, 60, 1).WithEase(Ease::Linear); });
    // The wait ends in frame 6, and its callback adds a tween while the service is still going
    // through its tweens. Stepping the new one in the same pass would give it time from before it
    // existed.
    Frames(6);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(node->LocalPosition().x, 0);  // not stepped in the pass that made it
    EXPECT_EQ(second.Elapsed(), 0);
    Frames(1);
    // One frame of a 60 unit move that takes 1 s is 1 unit.
    EXPECT_NEAR(node->LocalPosition().x, 1, 1e-3f);
}

TEST_F(TweenTest, LoopCountsAndModes) {
    struct Case {
        LoopMode mode;
        int loops;
        float midSecondLoop;  // value 0.75 s in (halfway through loop 2)
        float end;
    };
    // Each loop runs 0 to 1 in 0.5 s. In loop 2 Restart repeats that, Yoyo runs back from 1 to 0,
    // and Incremental goes on from 1 to 2, hence 1.5 at its middle. Yoyo ends at 0 after an even
    // number of loops and at 1 after an odd one.
    const Case cases[] = {
        {LoopMode::Restart, 3, 0.5f, 1},
        {LoopMode::Yoyo, 2, 0.5f, 0},
        {LoopMode::Yoyo, 3, 0.5f, 1},
        {LoopMode::Incremental, 3, 1.5f, 3},
    };
    for (const auto& c : cases) {
        float v = 0;
        int looped = 0, completed = 0;
        Tween t = tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                      .WithEase(Ease::Linear)
                      .Looping(c.loops, c.mode)
                      .WhenLooped([&] { ++looped; })
                      .WhenCompleted([&] { ++completed; });
        Frames(45);
        EXPECT_NEAR(v, c.midSecondLoop, 1e-3f) << static_cast<int>(c.mode) << " x" << c.loops;
        EXPECT_EQ(t.CompletedLoops(), 1);
        // A loop is 30 frames and 45 have run, so three loops need 45 more and two need 15.
        Frames(30 * c.loops - 45);
        EXPECT_EQ(v, c.end) << static_cast<int>(c.mode) << " x" << c.loops;
        // The loop hook also runs for the last loop, beside the completion callback.
        EXPECT_EQ(looped, c.loops);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, ACallbackMayReplaceItselfWhileItRuns) {
    // Captures that live on the heap: a closure destroyed while it runs reads freed memory.
    float v = 0;
    std::vector<std::string> heard;
    Tween t = tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).Looping(4, LoopMode::Restart);
    const std::string first = "the first loop hook, long enough for the heap";
    // The hook replaces itself on its first call and then still reads label, so the service must
    // keep the running closure alive until it returns. The strings are long so that they are not
    // stored inside the string object, where stale bytes might still look right.
    t.WhenLooped([&heard, &t, label = first] {
        t.WhenLooped([&heard, label2 = std::string("the second loop hook, as long as the first")] {
            heard.push_back(label2);
        });
        heard.push_back(label);  // still its own capture
    });
    // Four loops of 0.1 s take 24 frames, so 30 cover them all. The first hook is heard once and
    // its replacement three times.
    Frames(30);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0], first);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(heard[i], "the second loop hook, as long as the first");
    // A hook that stays keeps running.
    int updates = 0;
    tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 0.0f, 0.1f).WhenUpdated([&] { ++updates; });
    Frames(10);
    // 0.1 s is 6 frames, with an update in each.
    EXPECT_GE(updates, 6);
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCompleteEndsTheCurrentLoop) {
    float v = 0;
    int looped = 0, completed = 0;
    Tween t = tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                  .WithEase(Ease::Linear)
                  .Looping(-1, LoopMode::Yoyo)
                  .WhenLooped([&] { ++looped; })
                  .WhenCompleted([&] { ++completed; });
    // 10.25 s is 20 and a half loops: 20 are counted and the next is halfway.
    Seconds(10.25);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(looped, 20);
    // An endless tween has no last loop, so Complete goes to the end of the current one. Odd loops
    // run from 0 to 1, which leaves v at 1.
    t.Complete();  // loop 21 plays forwards
    EXPECT_EQ(v, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseResumeCompleteKillRestart) {
    int completed = 0, killed = 0;
    Tween t = tween::MoveLocalXTo(node, 100, 1)
                  .WithEase(Ease::Linear)
                  .WhenCompleted([&] { ++completed; })
                  .WhenKilled([&] { ++killed; });
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    // The 30 paused frames do not count, so x stays at 50 and the 15 frames after Resume add 25.
    EXPECT_NEAR(node->LocalPosition().x, 50, 0.05f);
    t.Resume();
    Frames(15);
    EXPECT_NEAR(node->LocalPosition().x, 75, 0.05f);
    t.Restart();
    // Restart puts the start value back at once, before another frame runs.
    EXPECT_EQ(node->LocalPosition().x, 0);
    Frames(30);
    EXPECT_NEAR(node->LocalPosition().x, 50, 0.05f);
    t.Complete();
    EXPECT_EQ(node->LocalPosition().x, 100);
    EXPECT_EQ(completed, 1);
    // Completing also ends the tween, so the kill callback runs as well, and once only.
    EXPECT_EQ(killed, 1);
    t.Complete();  // a dead handle does nothing
    t.Kill(true);
    EXPECT_EQ(completed, 1);

    node->SetLocalPosition({});
    Tween u = tween::MoveLocalXTo(node, 100, 1).WhenCompleted([&] { ++completed; });
    Frames(10);
    // Kill without an argument leaves the value where it is and skips the completion callback;
    // Kill(true) jumps to the target and runs it.
    u.Kill();
    EXPECT_EQ(completed, 1);
    EXPECT_LT(node->LocalPosition().x, 100);
    Tween w = tween::MoveLocalXTo(node, 40, 1).WithDelay(5).WhenCompleted([&] { ++completed; });
    w.Kill(true);  // completes even before its delay is over
    EXPECT_EQ(node->LocalPosition().x, 40);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, KeptTweensCanBeRestartedAfterCompleting) {
    int completed = 0;
    Tween t = tween::ScaleTo(node, 2.0f, 0.5f).KeepWhenDone().WhenCompleted([&] { ++completed; });
    Seconds(1);
    // A kept tween stays active but no longer plays, so its handle can still restart it. It holds
    // its place until Kill is called.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(completed, 1);
    t.Restart();
    EXPECT_EQ(node->LocalScale(), Vec3::One());
    Seconds(0.5);
    EXPECT_EQ(node->LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completed, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrThroughTheFullAngle) {
    Node* full = Node::Create("full");
    tween::RotateLocalTo(node, {0, 0, 270}, 1).WithEase(Ease::Linear);
    tween::RotateLocalTo(full, {0, 0, 270}, 1, RotateMode::FullAngle).WithEase(Ease::Linear);
    // From 0 the short way to 270 is -90, so halfway is -45. FullAngle goes through all 270
    // degrees and is at 135.
    Frames(30);
    EXPECT_NEAR(node->LocalEuler().z, -45, 0.05f);
    EXPECT_NEAR(full->LocalEuler().z, 135, 0.05f);
    Frames(30);
    // The short way may end at -90, the same direction as 270, so the angle is wrapped before it
    // is compared.
    EXPECT_NEAR(WrapDegrees(node->LocalEuler().z), 270, 1e-3f);
    EXPECT_EQ(full->LocalEuler().z, 270);

    // A pop-up's turn from -72 degrees back to rest, as written.
    Node* panel = Node::Create("panel");
    panel->SetLocalEuler({-72, 0, 0});
    tween::RotateLocalTo(panel, {0, 0, 0}, 0.5f, RotateMode::FullAngle).WithEase(Ease::Linear);
    // Half of -72 is -36. Reading the start as 288 would turn the panel the long way round.
    Frames(15);
    EXPECT_NEAR(panel->LocalEuler().x, -36, 0.05f);

    Node* world = Node::Create("world");
    tween::RotateTo(world, {0, 0, 50}, 0.5f);
    Seconds(0.5);
    EXPECT_NEAR(world->Euler().z, 50, 1e-3f);
}

TEST_F(TweenTest, GenericValuesOfEveryType) {
    int coins = 0;
    double big = 0;
    Vec2 v2;
    Vec3 v3;
    Color c = Color::Black();
    tween::ValueTo([&] { return coins; }, [&](int x) { coins = x; }, 1000, 1)
        .WithEase(Ease::Linear);
    tween::ValueTo([&] { return big; }, [&](double x) { big = x; }, 1e12, 1).WithEase(Ease::Linear);
    tween::ValueTo([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, 4}, 1)
        .WithEase(Ease::Linear);
    tween::ValueTo([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{2, 4, 6}, 1)
        .WithEase(Ease::Linear);
    tween::ValueTo([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 0}, 1)
        .WithEase(Ease::Linear);
    // A quarter of each range: the alpha falls from 1 to 0, so it is 0.75 here.
    Frames(15);
    EXPECT_EQ(coins, 250);
    EXPECT_NEAR(big, 2.5e11, 1e5);
    EXPECT_NEAR(v2.y, 1, 1e-4f);
    EXPECT_NEAR(v3.z, 1.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.75f, 1e-4f);
    Frames(45);
    EXPECT_EQ(coins, 1000);
    // 1e12 does not fit a float exactly, so this holds only if the end value stays a double.
    EXPECT_EQ(big, 1e12);
    EXPECT_EQ(v2, (Vec2{2, 4}));
    EXPECT_EQ(v3, (Vec3{2, 4, 6}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenTest, FadesAndTintsOfUiParts) {
    auto* group = node->AddComponent<FakeGroup>();
    auto* graphic = node->AddComponent<FakeGraphic>();
    Node* other = Node::Create("other");
    auto* tinted = other->AddComponent<FakeGraphic>();
    group->alpha = 0;
    tween::FadeTo(group, 1, 0.5f).WithEase(Ease::Linear);
    tween::FadeTo(graphic, 0.2f, 0.5f).WithEase(Ease::Linear);
    tween::TintTo(tinted, Color{1, 0, 0, 0.5f}, 0.5f).WithEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    // The alpha goes from 1 to 0.2, so the halfway value is 0.6. Both parts sit on one node and
    // their fades do not disturb each other.
    EXPECT_NEAR(graphic->color.a, 0.6f, 1e-4f);
    EXPECT_EQ(graphic->color.g, 1);  // a fade keeps the colour
    EXPECT_NEAR(tinted->color.g, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(graphic->color, (Color{1, 1, 1, 0.2f}));
    EXPECT_EQ(tinted->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(TweenTest, FadeDiesWithItsPartWithoutCompleting) {
    Node* window = Node::Create("window");
    auto* group = window->AddComponent<FakeGroup>();
    int completed = 0;
    Tween t = tween::FadeTo(group, 0, 0.5f).WhenCompleted([&] { ++completed; });
    Frames(5);
    Node::DestroyImmediate(window);  // the setter would now touch freed memory
    // 60 frames are far more than the fade had left, so a tween that survived its part would have
    // completed by now.
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    int completed = 0;
    tween::Wait(0.1f).WhenUpdated([] { throw std::runtime_error("boom"); }).WhenCompleted([&] {
        ++completed;
    });
    // The hook throws on each update. The exception must be caught around the callback, or it
    // would leave the engine's frame and the wait would never complete.
    Seconds(0.2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingEverythingFromACallbackIsSafe) {
    std::vector<Tween> all;
    int updates = 0;
    for (int i = 0; i < 20; ++i)
        all.push_back(tween::MoveLocalXTo(Node::Create("x"), 10, 1).WhenUpdated([&] {
            ++updates;
            tween::KillAllTweens();
            tween::Wait(1);  // made while dying; lives on
        }));
    Frames(3);
    // The first tween to update kills all 20, itself included, so the other 19 must be skipped in
    // the same pass.
    EXPECT_EQ(updates, 1);
    for (auto& t : all) EXPECT_FALSE(t.IsActive());
    // The one left is the 1 s wait made after the kill; three frames do not finish it.
    EXPECT_EQ(Service().ActiveCount(), 1);
}

TEST_F(TweenTest, RecordsAreRecycled) {
    // 500 tweens are made in all, 100 at a time, and each lasts 3 of the 6 frames in its round. A
    // pool that never reused a record would grow past 256.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 100; ++i) tween::MoveLocalXTo(node, 10, 0.05f);
        Seconds(0.1);
    }
    EXPECT_EQ(Service().ActiveCount(), 0);
    EXPECT_LE(Service().PoolSize(), 256);
}

TEST_F(TweenTest, StaleHandleDoesNotReachARecycledRecord) {
    Tween old = tween::Wait(0.01f);
    Frames(2);
    Tween fresh = tween::Wait(10);
    // Both handles carry the same index, so the index alone cannot tell them apart. The old handle
    // must notice that its tween is gone, or its Kill would end the new one.
    EXPECT_EQ(old.Ref().index, fresh.Ref().index);
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, NullNodeGivesAnInactiveHandle) {
    LogCapture log;
    // The chained calls run on an inactive handle and must do nothing, so callers need no null
    // check between them.
    Tween t = tween::MoveTo(nullptr, {1, 1, 1}, 1).WithEase(Ease::InBack).WhenCompleted([] {});
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no node"));
}

}  // namespace
