/*
 * Runs timers and node-tree helpers inside a real engine that the tests advance by hand. Timer
 * tests build an inactive timer, set its fields, activate its node and let simulated seconds pass,
 * then look at the times its listener recorded in fires. Since time moves in frames, firing times
 * are compared with a tolerance of a few frames. The tree tests check child order, lookup and the
 * difference between deferred and immediate destruction.
 */
#include <gtest/gtest.h>

#include "core_utils/bhv_timer.h"
#include "core_utils/tranform_extend.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"

using BrinUtils::BhvTimer;
using BrinUtils::TranformExtend;
using reef::Node;

namespace {

// One frame at 60 per second, used as the unit for the timing tolerances.
constexpr double kStep = 1.0 / 60.0;

class SceneToolsTest : public ::testing::Test {
  protected:
    // A timer that has not started yet (its creation step not run).
    BhvTimer* MakeTimer(bool activeAtStart) {
        Node* n = Node::Create("timer");
        // Must come before AddComponent, as an active node would let the timer's creation step run
        // before the caller has set its fields.
        n->SetActive(false);
        auto* t = n->AddComponent<BhvTimer>();
        t->activeAtStart = activeAtStart;
        // Records the engine time of each firing, so tests can check both how many there were and
        // when.
        t->OnTimeEvents.AddListener([this] { fires.push_back(engine.TimeSinceStart()); });
        return t;
    }
    reef::Engine engine;
    std::vector<double> fires;
};

TEST_F(SceneToolsTest, TimerFiresTheGivenNumberOfIntervals) {
    BhvTimer* t = MakeTimer(false);
    t->GetNode()->SetActive(true);
    EXPECT_FALSE(t->isRunning());
    // Arguments are the interval and the number of firings, so times near 0.5, 1.0 and 1.5 are
    // expected. Lateness can add up over the intervals, hence the wider tolerance for the third.
    t->StartTimer(0.5f, 3);
    // Runs well past the third firing at about 1.5, so a fourth would be noticed.
    engine.RunSeconds(3);
    ASSERT_EQ(fires.size(), 3u);
    EXPECT_NEAR(fires[0], 0.5, 2 * kStep);
    EXPECT_NEAR(fires[2], 1.5, 4 * kStep);
    EXPECT_FALSE(t->isRunning());
    EXPECT_EQ(t->loopTime, 3);
}

TEST_F(SceneToolsTest, EndlessTimerStartsAtCreation) {
    BhvTimer* t = MakeTimer(true);
    t->targetTime = 0.25f;
    // 0 means no limit on the number of firings.
    t->targetLoop = 0;
    t->GetNode()->SetActive(true);
    EXPECT_TRUE(t->isRunning());
    engine.RunSeconds(2.1);
    // 2.1 / 0.25 allows at most 8 firings. Each can come up to a frame late, so the test asks for
    // 7.
    EXPECT_GE(fires.size(), 7u);
    EXPECT_TRUE(t->isRunning());
    t->StopTimer();
    const size_t n = fires.size();
    engine.RunSeconds(1);
    EXPECT_EQ(fires.size(), n);
}

TEST_F(SceneToolsTest, DelayedStartFiresAfterDelayPlusInterval) {
    BhvTimer* t = MakeTimer(false);
    t->GetNode()->SetActive(true);
    t->ResetTime();
    // The two times add up: nothing fires by 2.9, and the single firing comes near 1 + 2 = 3. The
    // timer does not count as running during the delay.
    t->DelayStartTimer(1, 2);
    EXPECT_FALSE(t->isRunning());
    engine.RunSeconds(2.9);
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(t->isRunning());
    engine.RunSeconds(0.2);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_NEAR(fires[0], 3.0, 3 * kStep);
    // A stop cancels a pending delayed start.
    t->DelayStartTimer(0.5f, 0.5f);
    // Without the stop this start would fire after 0.5 + 0.5 = 1 second, well inside the 2 seconds
    // run next.
    t->StopTimer();
    engine.RunSeconds(2);
    EXPECT_EQ(fires.size(), 1u);
}

TEST_F(SceneToolsTest, ProgressUsesTheNominalInterval) {
    BhvTimer* t = MakeTimer(false);
    t->GetNode()->SetActive(true);
    // Interval 1, no firing limit, spread 0.5. The actual interval is drawn from 0.5 to 1.5, yet
    // progress and time left are measured against 1, so after half a second both are near 0.5.
    t->StartTimer(1, 0, 0.5f);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(t->GetProgress(), 0.5f, 0.05f);
    EXPECT_NEAR(t->LeftTime(), 0.5f, 0.05f);
    engine.RunSeconds(20);
    // With a spread every interval lies in [0.5, 1.5].
    for (size_t i = 1; i < fires.size(); ++i) {
        EXPECT_GE(fires[i] - fires[i - 1], 0.5 - 2 * kStep);
        EXPECT_LE(fires[i] - fires[i - 1], 1.5 + 2 * kStep);
    }
    // A disabled timer does not count.
    t->SetEnabled(false);
    const float cur = t->CurTime();
    engine.RunSeconds(1);
    EXPECT_EQ(t->CurTime(), cur);
}

// The spread draws from the engine's random source: the same seed (what --seed sets) gives
// the same intervals, another seed other ones.
TEST_F(SceneToolsTest, SpreadRepeatsWithTheEngineSeed) {
    auto intervals = [this](uint64_t seed) {
        // The seed is set before the timer starts, so its first drawn interval already belongs to
        // this sequence.
        reef::Random::Seed(seed);
        fires.clear();
        BhvTimer* t = MakeTimer(false);
        t->GetNode()->SetActive(true);
        t->StartTimer(1, 0, 0.5f);
        std::vector<float> ends;
        for (int i = 0; i < 8; ++i) {
            // 1.6 seconds is longer than the longest interval of 1.5, so a new interval has been
            // drawn before each sample of endTime.
            engine.RunSeconds(1.6);
            ends.push_back(t->endTime);
        }
        // Removes the timer at once. Left alive, it would keep drawing from the shared random
        // source and disturb the next sequence.
        Node::DestroyImmediate(t->GetNode());
        return ends;
    };
    const auto a = intervals(7), b = intervals(7), c = intervals(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (float e : a) {
        EXPECT_GE(e, 0.5f);
        EXPECT_LE(e, 1.5f);
    }
}

TEST_F(SceneToolsTest, ChildrenSortByNameLikeWords) {
    Node* root = Node::Create("root");
    for (const char* name : {"b", "A", "a", "10", "B2", "b1"}) Node::Create(name, root);
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < root->ChildCount(); ++i) out.push_back(root->Child(i)->Name());
        return out;
    };
    TranformExtend::SortChildrenByName(root);
    // Digits come before letters and case matters only as a tie-break, with the lower case first:
    // a before A, but b1 before B2 because 1 precedes 2.
    EXPECT_EQ(names(), (std::vector<std::string>{"10", "a", "A", "b", "b1", "B2"}));
    TranformExtend::SortChildrenByName(root, true);
    EXPECT_EQ(names(), (std::vector<std::string>{"B2", "b1", "b", "A", "a", "10"}));
    EXPECT_LT(TranformExtend::CompareNames("a", "A"), 0);
    EXPECT_EQ(TranformExtend::CompareNames("x", "x"), 0);
}

TEST_F(SceneToolsTest, ChildLookupAndDestruction) {
    Node* root = Node::Create("root");
    EXPECT_EQ(TranformExtend::GetFirstChild(root), nullptr);
    EXPECT_EQ(TranformExtend::GetLastChild(root), nullptr);
    Node* first = Node::Create("first", root);
    Node::Create("mid", root);
    Node* last = Node::Create("last", root);
    EXPECT_EQ(TranformExtend::GetFirstChild(root), first);
    EXPECT_EQ(TranformExtend::GetLastChild(root), last);
    TranformExtend::DestroyChildren(root);
    EXPECT_EQ(root->ChildCount(), 3);  // deferred to the end of the frame
    // One step reaches the end of the frame, where the pending destruction is carried out.
    engine.Step(kStep);
    EXPECT_EQ(root->ChildCount(), 0);
    for (int i = 0; i < 4; ++i) Node::Create("c", root);
    // The immediate variant needs no step: the count is 0 as soon as it returns.
    TranformExtend::DestroyChildrenImmediate(root);
    EXPECT_EQ(root->ChildCount(), 0);
}

}  // namespace
