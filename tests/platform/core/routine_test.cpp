/*
 * Runs coroutines and scheduled calls on a host component and checks when they resume and what
 * ends them. StartRoutine runs a body at once up to its first wait; the engine then resumes it in
 * later frames until it returns, throws, is stopped, or its node is deactivated or destroyed.
 * Scheduled calls are kept by name, follow game time and outlive deactivation, but not the node.
 * The last fixture-free test covers the wall clock, which can be set by hand and then moves with
 * the frames.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

using namespace reef;

namespace {

struct Host : Component {
    REEF_COMPONENT(Host)
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = Node::Create("host");
        host = node->AddComponent<Host>();
    }
    Engine engine;
    Node* node = nullptr;
    Host* host = nullptr;
};

// The coroutine keeps a reference, so the caller's int must outlive every resume. That holds here
// because no frame runs after a test body ends.
Routine Counter(int& n) {
    ++n;  // runs at once, before the first wait
    for (;;) {
        co_await NextFrame{};
        ++n;
    }
}

Routine Timed(std::vector<double>& stamps, float seconds, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitSeconds{seconds};
        stamps.push_back(Time::TimeSinceStart());
    }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    int n = 0;
    host->StartRoutine(Counter(n));
    EXPECT_EQ(n, 1);
    engine.RunFrames(3);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, WaitsGameSecondsHonouringTimeScale) {
    std::vector<double> stamps;
    host->StartRoutine(Timed(stamps, 0.5f, 2));
    // Frames last 1/60 s, so 0.5 s ends on the 30th. At half scale a frame adds 1/120 s and the
    // second wait takes 60.
    engine.RunFrames(29);
    EXPECT_TRUE(stamps.empty());
    engine.RunFrames(1);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_NEAR(stamps[0], 0.5, 1e-6);
    engine.SetTimeScale(0.5f);
    engine.RunFrames(59);
    EXPECT_EQ(stamps.size(), 1u);
    engine.RunFrames(1);
    EXPECT_EQ(stamps.size(), 2u);
    EXPECT_EQ(engine.RoutineCount(), 0) << "a finished routine is dropped";
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool open = false;
    std::vector<std::string> log;
    // A coroutine lambda's captures live in the closure, not in the coroutine frame. Both lambdas
    // are named locals so that they outlast the routines started from them.
    auto inner = [&]() -> Routine {
        log.push_back("inner-start");
        co_await WaitUntil([&] { return open; });
        log.push_back("inner-end");
    };
    auto outer = [&]() -> Routine {
        log.push_back("outer-start");
        co_await inner();
        log.push_back("outer-end");
    };
    host->StartRoutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start"}));
    engine.RunFrames(5);
    EXPECT_EQ(log.size(), 2u);
    open = true;
    engine.RunFrames(1);
    // The inner routine's end resumes the outer one within the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, StopsWhenNodeIsDeactivatedOrDestroyed) {
    int n = 0;
    host->StartRoutine(Counter(n));
    node->SetActive(false);
    node->SetActive(true);  // reactivating does not bring it back
    engine.RunFrames(3);
    EXPECT_EQ(n, 1);

    int m = 0;
    host->StartRoutine(Counter(m));
    Node::Destroy(node);
    engine.RunFrames(3);
    // One count comes from the start and at most one more from the frame that carries out the
    // destruction.
    EXPECT_LE(m, 2);
    EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST_F(RoutineTest, StopByIdAndRefusedOnInactiveNode) {
    int n = 0;
    RoutineId id = host->StartRoutine(Counter(n));
    engine.RunFrames(1);
    host->StopRoutine(id);
    engine.RunFrames(3);
    EXPECT_EQ(n, 2);

    LogCapture log;
    node->SetActive(false);
    int k = 0;
    EXPECT_EQ(host->StartRoutine(Counter(k)), 0u);
    // The body did not run at all: calling Counter only creates the routine, and StartRoutine is
    // what sets it going.
    EXPECT_EQ(k, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndDropped) {
    LogCapture log;
    auto bad = []() -> Routine {
        // Waiting first makes the throw happen while the engine resumes the routine, not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    host->StartRoutine(bad());
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
    EXPECT_TRUE(log.Contains("host"));
    EXPECT_EQ(engine.RoutineCount(), 0);
}

TEST_F(RoutineTest, ScheduledCallsRunCancelAndDieWithTheNode) {
    int once = 0, repeated = 0, cancelled = 0;
    host->ScheduleCall("once", 0.25f, [&] { ++once; });
    host->ScheduleRepeating("tick", 0.1f, 0.1f, [&] { ++repeated; });
    host->ScheduleCall("never", 0.2f, [&] { ++cancelled; });
    EXPECT_TRUE(host->IsCallScheduled("never"));
    host->CancelCall("never");
    EXPECT_FALSE(host->IsCallScheduled("never"));
    engine.RunSeconds(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    // The tenth tick falls due right at the end of the second, so rounding may move it across the
    // edge.
    EXPECT_NEAR(repeated, 10, 1);
    EXPECT_FALSE(host->IsCallScheduled("once"));
    EXPECT_TRUE(host->IsCallScheduled("tick"));
    node->SetActive(false);  // scheduled calls survive deactivation
    int before = repeated;
    engine.RunSeconds(0.5);
    EXPECT_GT(repeated, before);
    Node::Destroy(node);
    engine.RunFrames(1);
    // Counted after the frame that destroys the node, since a tick could still run in that one.
    before = repeated;
    engine.RunSeconds(0.5);
    EXPECT_EQ(repeated, before);
}

TEST_F(RoutineTest, CallScheduledFromACallRunsLater) {
    int order = 0, first = 0, second = 0;
    host->ScheduleCall("a", 0.1f, [&] {
        first = ++order;
        host->ScheduleCall("b", 0.1f, [&] { second = ++order; });
    });
    // The second call falls due about 0.1 s after the first ran, near 0.2 s: not yet at 0.15, but
    // past at 0.25.
    engine.RunSeconds(0.15);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(second, 2);
}

TEST(WallClockTest, ManualClockMovesWithFramesAndJumps) {
    Engine engine;
    WallClock::SetManual(DateTime{2021, 9, 5, 20, 38, 16});
    engine.RunFrames(60);
    EXPECT_EQ(WallClock::Now().second, 17);
    // Adding 25 hours to 20:38:17 on the 5th crosses midnight and gives 21:38:17 on the 6th.
    WallClock::Advance(25 * 3600);
    DateTime t = WallClock::Now();
    EXPECT_EQ(t.day, 6);
    EXPECT_EQ(t.hour, 21);
    // The clock is static, so a manual setting would carry over into later tests.
    WallClock::UseSystem();
    EXPECT_FALSE(WallClock::IsManual());
    EXPECT_GE(WallClock::Now().year, 2024);
}

}  // namespace

namespace {

// A condition that owns what it tests (a lambda holding a shared pointer) must survive
// the wait and be released exactly once.
TEST_F(RoutineTest, WaitUntilOwningItsStateFromALocal) {
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    int done = 0;
    // The lambda captures nothing; its parameters are copied into the coroutine frame, so the
    // shared pointer lasts as long as the routine.
    auto waiter = [](std::shared_ptr<bool> f, int& d) -> Routine {
        WaitUntil until([f] { return *f; });
        // Moving from a named local makes the condition change hands before the wait, so its
        // captured pointer has to survive that move.
        co_await std::move(until);
        ++d;
    };
    host->StartRoutine(waiter(flag, done));
    engine.RunFrames(3);
    *flag = true;
    engine.RunFrames(2);
    EXPECT_EQ(done, 1);
    // Drops the test's own share. The weak pointer expires only if the routine's parameter and the
    // condition's capture are gone as well.
    flag.reset();
    EXPECT_TRUE(watch.expired()) << "the condition released what it held";
}

}  // namespace
