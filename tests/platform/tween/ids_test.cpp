/*
 * Checks that tweens can be found, completed, paused, resumed and killed through a tag, and that
 * they end with the node they animate. The tests start tweens on the fixture's engine, step it in
 * 1/60 s frames, act by tag and then read counters filled in by the callbacks. Killing and
 * completing are counted apart, because a kill may or may not complete the tween first.
 */
#include <gtest/gtest.h>

#include <string>

#include "tween_fixture.h"

using namespace reef;
using tween_test::TweenTest;

namespace {

struct Counted {
    int completed = 0;
    int killed = 0;
    float value = 0;
};

// Runs the value from whatever it holds to 1 in one second. The callbacks keep a reference to c,
// so c must outlive the tween's last step.
Tween CountedTween(Counted& c) {
    return tween::ValueTo([&c] { return c.value; }, [&c](float v) { c.value = v; }, 1.0f, 1)
        .WhenCompleted([&c] { ++c.completed; })
        .WhenKilled([&c] { ++c.killed; });
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompleting) {
    std::string key = "coin-fly";
    struct Case {
        TweenTag tag;
        bool complete;
    };
    const Case cases[] = {{node, false}, {node, true}, {7, false},
                          {7, true},     {key, false}, {"coin-fly", true}};
    // Both tweens are over before the counters they refer to go out of scope: mine through the
    // kill, other after 6 + 60 frames, more than the 60 it needs.
    for (const auto& c : cases) {
        Counted mine, other;
        CountedTween(mine).WithId(c.tag);
        CountedTween(other).WithId(8);
        Frames(6);
        EXPECT_EQ(tween::KillTweensOf(c.tag, c.complete), 1);
        EXPECT_EQ(mine.killed, 1);
        EXPECT_EQ(mine.completed, c.complete ? 1 : 0);
        // Six of 60 frames leave the value short of 1, so it equals 1 only if the kill jumped to
        // the end.
        EXPECT_EQ(mine.value == 1, c.complete);
        EXPECT_EQ(other.killed, 0);
        EXPECT_EQ(tween::KillTweensOf(c.tag), 0);
        Seconds(1);
        EXPECT_EQ(other.completed, 1);
        EXPECT_EQ(mine.completed, c.complete ? 1 : 0);
    }
}

TEST_F(TweenTest, CompletePauseAndResumeById) {
    Counted a, b;
    CountedTween(a).WithId("a");
    CountedTween(b).WithId("b");
    Frames(6);
    EXPECT_EQ(tween::PauseTweensOf("b"), 1);
    EXPECT_FALSE(tween::IsTweening("b"));
    EXPECT_TRUE(tween::IsTweening("a"));
    EXPECT_EQ(tween::CompleteTweensOf("a"), 1);
    EXPECT_EQ(a.completed, 1);
    EXPECT_EQ(a.value, 1);
    float held = b.value;
    // Two seconds exceed the tween's whole length, so a pause that let time run on would show
    // here. After the resume 54 frames remain, and the next 60 cover them.
    Seconds(2);
    EXPECT_EQ(b.value, held);
    tween::ResumeTweensOf("b");
    Seconds(1);
    EXPECT_EQ(b.completed, 1);
}

// Neither tween is given an id; the node they animate is enough to find them.
TEST_F(TweenTest, ObjectTagAlsoFindsTweensAnimatingTheObject) {
    int completed = 0;
    tween::ScaleTo(node, 2.0f, 1).WhenCompleted([&] { ++completed; });
    tween::MoveLocalXTo(node, 5, 1).WhenCompleted([&] { ++completed; });
    EXPECT_TRUE(tween::IsTweening(node));
    EXPECT_EQ(tween::CompleteTweensOf(node), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(node->LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCompletion) {
    enum class How { Deferred, Immediate, ParentDeferred, IdOnly };
    for (How how : {How::Deferred, How::Immediate, How::ParentDeferred, How::IdOnly}) {
        Node* parent = Node::Create("parent");
        Node* target = Node::Create("target", parent);
        int completed = 0, killed = 0, writes = 0;
        Tween t;
        if (how == How::IdOnly)  // a generic tween whose setter reaches into the node
            t = tween::ValueTo([] { return 0.0f; },
                               [&, target](float v) {
                                   target->SetLocalPosition({v, 0, 0});
                                   ++writes;
                               },
                               1.0f, 0.5f)
                    .WithId(target);
        else
            t = tween::MoveLocalXTo(target, 100, 0.5f);
        t.WhenCompleted([&] { ++completed; }).WhenKilled([&] { ++killed; });
        Frames(29);  // the next frame would complete it
        // Only the IdOnly setter counts its writes; in the other cases both numbers are 0 and the
        // callback counts carry the check.
        int writesBefore = writes;
        switch (how) {
            case How::Deferred:
            case How::IdOnly:
                Node::Destroy(target);
                break;
            case How::Immediate:
                Node::DestroyImmediate(target);
                break;
            case How::ParentDeferred:
                Node::Destroy(parent);
                break;
        }
        Frames(3);
        EXPECT_FALSE(t.IsActive()) << static_cast<int>(how);
        EXPECT_EQ(completed, 0) << static_cast<int>(how);
        EXPECT_EQ(killed, 1) << static_cast<int>(how);
        EXPECT_EQ(writes, writesBefore) << static_cast<int>(how);
        // The parent still needs destroying except after ParentDeferred, where the switch has
        // already done it.
        if (how == How::Immediate) Node::Destroy(parent);
        if (how != How::ParentDeferred && how != How::Immediate) Node::Destroy(parent);
        Frames(1);
    }
}

TEST_F(TweenTest, CompletingTheTweensOfADestroyedNodeRunsNothing) {
    Node* target = Node::Create("target");
    int completed = 0;
    tween::ScaleTo(target, 2.0f, 1).WithId(target).WhenCompleted([&] { ++completed; });
    Node::Destroy(target);
    // No frame has run since the destroy, yet the completion callback must already stay silent.
    tween::CompleteTweensOf(target);
    Frames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Service().ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOfANodeKeepRunningWhileItIsInactive) {
    tween::MoveLocalXTo(node, 10, 0.5f);
    Frames(5);
    // Five frames before this and 30 after it cover the 30 the move needs.
    node->SetActive(false);
    Seconds(0.5);
    EXPECT_EQ(node->LocalPosition().x, 10);
}

}  // namespace
