/*
 * Checks how sequences lay tweens, waits and callbacks on one timeline and play them. The tests
 * build a sequence, step the engine by frames and compare values with what the timeline gives at
 * that moment. Where order matters, callbacks write their name and frame number to a shared log,
 * which is compared as a whole. Looping, nesting, restarting, completing early and killing from
 * inside a callback are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tween_fixture.h"

using namespace reef;
using tween_test::FakeGroup;
using tween_test::TweenTest;

namespace {

class SequenceTest : public TweenTest {
  protected:
    // With linear easing a part's value follows its elapsed fraction, which the midpoints below
    // rely on; an out-quad ease would already stand at 0.75 at half time.
    void SetUp() override { tween::SetDefaultEase(Ease::Linear); }
    // Frame numbers at which each named callback ran.
    std::vector<std::pair<std::string, int64_t>> log;
    // The callback holds its own copy of the name, since it runs long after the argument is gone,
    // and reads the frame number when it runs, not when it is made.
    TweenCallback Note(std::string name) {
        return [this, name] { log.emplace_back(name, engine.FrameCount()); };
    }
};

TEST_F(SequenceTest, TipTimelineWithInsertsAtTimes) {
    // A tip: delay 0.3 s; hold (scale) 0.8 s; from 0.5 s fade out and rise over 0.5 s.
    Node* tip = Node::Create("tip");
    tip->SetPosition({100, 200, 0});
    auto* group = tip->AddComponent<FakeGroup>();
    int done = 0;
    auto s = tween::NewSequence().WithDelay(0.3f).WithId(tip).WhenCompleted([&] { ++done; });
    s.Insert(0, tween::ScaleTo(tip, 1.0f, 0.8f))
        .Insert(0.5f, tween::FadeTo(group, 0, 0.5f))
        .Insert(0.5f, tween::MoveTo(tip, Vec3{100, 400, 0}, 0.5f));
    // The length leaves out the 0.3 s delay. The parts end at 0.8 s and at 0.5 + 0.5 s, and the
    // latest end counts.
    EXPECT_FLOAT_EQ(s.Length(), 1.0f);
    Frames(48);  // 0.8 s: the fade and the rise are just starting
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(tip->Position(), (Vec3{100, 200, 0}));
    // Less the delay this is 0.75 s on the timeline, 0.25 s into the two 0.5 s parts: alpha is 0.5
    // and y is halfway from 200 to 400.
    Frames(15);  // 1.05 s
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(tip->Position().y, 300, 0.1f);
    Frames(14);  // 1.2833 s
    EXPECT_EQ(done, 0);
    Frames(1);  // 1.3 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(tip->Position(), (Vec3{100, 400, 0}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AppendJoinIntervalsAndCallbacksLandWhereExpected) {
    float a = 0, b = 0;
    auto s = tween::NewSequence().WhenCompleted(Note("done"));
    s.Append(tween::Wait(0.5f))
        .AppendCallback(Note("A"))  // at 0.5
        .AppendInterval(0.25f)      // to 0.75
        .Append(tween::ValueTo([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f)
                    .WhenStarted(Note("a")))
        .Join(tween::ValueTo([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f)
                  .WhenCompleted(Note("b")))
        .InsertCallback(0.1f, Note("B"))
        .PrependInterval(0.2f);  // everything 0.2 s later
    // Join starts b beside a at 0.75 s, so b ends last, at 1.25 s; the prepended 0.2 s makes it
    // 1.45 s.
    EXPECT_FLOAT_EQ(s.Length(), 1.45f);
    Frames(100);
    using L = std::vector<std::pair<std::string, int64_t>>;
    // Frames at 60 Hz: B 0.3 s, A 0.7 s, a starts 0.95 s, b ends 1.45 s.
    EXPECT_EQ(log, (L{{"B", 18}, {"A", 42}, {"a", 57}, {"b", 87}, {"done", 87}}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, PartsReadTheirStartWhenTheTimelineReachesThem) {
    node->SetLocalPosition({0, 0, 0});
    auto s = tween::NewSequence();
    s.Append(tween::MoveLocalXTo(node, 100, 0.5f)).Append(tween::MoveLocalYTo(node, 50, 0.5f));
    Seconds(0.25);
    EXPECT_NEAR(node->LocalPosition().x, 50, 0.05f);
    EXPECT_EQ(node->LocalPosition().y, 0);
    // At 0.75 s the second part is halfway, and x must stay at the 100 the first part left.
    Seconds(0.5);
    EXPECT_EQ(node->LocalPosition().x, 100);
    EXPECT_NEAR(node->LocalPosition().y, 25, 0.05f);
    Seconds(0.25);
    EXPECT_EQ(node->LocalPosition(), (Vec3{100, 50, 0}));
}

TEST_F(SequenceTest, BigStepRunsEveryPartAndCallbackInOrder) {
    float v = 0;
    auto s = tween::NewSequence().WhenCompleted(Note("done"));
    s.Append(tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f)
                 .WhenCompleted(Note("p1")))
        .AppendCallback(Note("c1"))
        .Append(tween::Wait(0.1f).WhenStarted(Note("p2")))
        .AppendCallback(Note("c2"));
    // One step of 1 s jumps over the whole 0.2 s timeline, so the order has to come from the
    // timeline and not from separate frames.
    engine.Step(1.0);
    std::vector<std::string> names;
    for (auto& [n, f] : log) names.push_back(n);
    EXPECT_EQ(names, (std::vector<std::string>{"p1", "c1", "p2", "c2", "done"}));
    EXPECT_EQ(v, 1);
}

TEST_F(SequenceTest, LoopingSequenceReplaysItsPartsAndCallbacks) {
    float v = 0;
    int calls = 0, looped = 0;
    auto s = tween::NewSequence().Looping(3, LoopMode::Restart).WhenLooped([&] { ++looped; });
    s.InsertCallback(0, [&] {
         ++calls;
     }).Append(tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f));
    // 45 frames are one and a half loops. A part that read its start afresh in loop 2 would run
    // from 1 to 1, so a value of 0.5 shows that the first start value is kept.
    Frames(45);
    EXPECT_NEAR(v, 0.5f, 1e-3f);  // back at the start value, halfway again
    EXPECT_EQ(calls, 2);
    Frames(45);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(calls, 3);
    // The end of the last loop is reported too, so three loops give three calls.
    EXPECT_EQ(looped, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    float v = 0;
    auto s = tween::NewSequence().Looping(2, LoopMode::Yoyo);
    s.Append(tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f));
    Frames(30);
    EXPECT_EQ(v, 1);
    // Loop 2 runs the part from 1 back to 0, so half of it gives 0.5 again.
    Frames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(v, 0);
}

TEST_F(SequenceTest, NestedSequencesKeepTheirOwnTimelines) {
    Node* m = Node::Create("m");
    auto inner = tween::NewSequence().WhenCompleted(Note("inner"));
    inner.Append(tween::MoveLocalXTo(m, 10, 0.5f)).Append(tween::MoveLocalXTo(m, 20, 0.5f));
    auto outer = tween::NewSequence().WithDelay(0.5f).WhenCompleted(Note("outer"));
    outer.Append(tween::Wait(0.5f)).Append(inner).AppendCallback(Note("after"));
    EXPECT_FLOAT_EQ(outer.Length(), 1.5f);
    Seconds(1.0);
    EXPECT_NEAR(m->LocalPosition().x, 0, 1e-4f);  // delay 0.5 + wait 0.5
    // 1.75 s less the delay and the wait is 0.75 s into the inner sequence, halfway through its
    // second move from 10 to 20.
    Seconds(0.75);
    EXPECT_NEAR(m->LocalPosition().x, 15, 0.05f);
    Seconds(0.25);
    EXPECT_EQ(m->LocalPosition().x, 20);
    using L = std::vector<std::pair<std::string, int64_t>>;
    // All three fall in frame 120 (2 s), and the inner sequence must finish before the outer one
    // goes on.
    EXPECT_EQ(log, (L{{"inner", 120}, {"after", 120}, {"outer", 120}}));
}

TEST_F(SequenceTest, PartsAreRefusedOnceStartedAndTweensJoinOnlyOneSequence) {
    LogCapture warnings;
    auto s = tween::NewSequence();
    auto other = tween::NewSequence();
    Tween t = tween::Wait(1);
    s.Append(t);
    other.Append(t);  // already taken
    EXPECT_FLOAT_EQ(other.Length(), 0);
    s.Append(s);  // itself
    // One frame is enough to start the sequence; from then on its length stays 1 and the 5 s wait
    // is turned away.
    Frames(1);
    s.Append(tween::Wait(5));
    EXPECT_FLOAT_EQ(s.Length(), 1);
    Seconds(1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(t.IsActive());
    // One warning for each refusal: the tween already taken, the sequence added to itself, and the
    // part added after the start.
    EXPECT_EQ(warnings.Count(LogLevel::Warning), 3);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsIt) {
    // The fly-to image pattern: the last callback stops every tween filed under the image.
    Node* image = Node::Create("image");
    int completed = 0, after = 0;
    tween::ScaleTo(image, 0.0f, 5).WithId(image);
    auto s = tween::NewSequence().WithId(image).WhenCompleted([&] { ++completed; });
    s.Append(tween::MoveLocalXTo(image, 10, 0.2f))
        .AppendCallback([&] { tween::KillTweensOf(image); })
        .AppendCallback([&] { ++after; });
    // The kill comes at 0.2 s and the second callback is due at that same time, so a zero in after
    // shows that playback stops within the step. The 5 s scale tween would still be running here
    // had the tag missed it.
    Seconds(0.5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(tween::IsTweening(image));
    EXPECT_EQ(image->LocalPosition().x, 10);
}

TEST_F(SequenceTest, PartWithItsOwnDelayStartsAfterIt) {
    // Burst out, pause, then jump to the counter.
    Node* image = Node::Create("image");
    auto s = tween::NewSequence();
    s.Append(tween::MoveLocalTo(image, {30, 40, 0}, 0.3f))
        .Append(
            tween::JumpTo(image, {300, 0, 0}, 50, 1, 1).WithDelay(0.3f).WhenStarted(Note("jump")))
        .AppendCallback(Note("back to pool"));
    // The part's own delay counts towards the length: 0.3 + 0.3 + 1 s.
    EXPECT_FLOAT_EQ(s.Length(), 1.6f);
    Seconds(0.5);
    EXPECT_EQ(image->Position(), (Vec3{30, 40, 0}));
    Seconds(1.1);
    using L = std::vector<std::pair<std::string, int64_t>>;
    // WhenStarted waits for the part's delay to end: 0.3 + 0.3 s is frame 36, and 1.6 s is frame
    // 96.
    EXPECT_EQ(log, (L{{"jump", 36}, {"back to pool", 96}}));
    EXPECT_EQ(image->Position(), (Vec3{300, 0, 0}));
}

TEST_F(SequenceTest, RestartedSequencePlaysAgainFromItsStartValues) {
    float v = 0;
    int calls = 0;
    auto s = tween::NewSequence();
    s.InsertCallback(0, [&] {
         ++calls;
     }).Append(tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1));
    Frames(30);
    s.Restart();
    // Restart puts the start value back at once, without waiting for a frame.
    EXPECT_EQ(v, 0);
    Frames(30);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    // The callback at time 0 runs once before the restart and once after it.
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, SequenceCompleteRunsTheRestOfTheTimeline) {
    int calls = 0;
    float v = 0;
    auto s = tween::NewSequence();
    s.Append(tween::ValueTo([&] { return v; }, [&](float x) { v = x; }, 3.0f, 2))
        .AppendCallback([&] { ++calls; });
    Frames(10);
    // Only 10 of 120 frames have run; completing must set the end value and also run the callback
    // still ahead.
    s.Complete();
    EXPECT_EQ(v, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
