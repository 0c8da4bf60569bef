/*
 * Checks a static registry that maps event names to lists of typed callbacks, through Addlistener,
 * Removelistener and Dispatcher. Listeners append to one file-wide log, so a test reads off who
 * ran, in which order and with which arguments. The first listener under a name fixes its
 * signature, and the name is free again once its list is empty. Small helper types change the
 * registry, clear it or throw in the middle of a send, to pin down that a send works on the list
 * as it stood at its start.
 */
#include "events/global_event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "events/global_events.h"
#include "platform/core/log.h"

using namespace BrinEvents;

namespace {

// File-wide because FreePing and the listeners of all tests write here; SetUp empties it, so
// entries of an earlier test do not count.
std::vector<std::string> calls;

struct Listener {
    std::string name;
    void OnPing() { calls.push_back(name); }
    void OnTip(const std::string& tip) { calls.push_back(name + ":" + tip); }
    void OnLevel(int level) { calls.push_back(name + ":" + std::to_string(level)); }
    void OnTwo(Listener* a, Listener* b) { calls.push_back(name + ":" + a->name + b->name); }
    void OnFive(int a, int b, int c, int d, int e) {
        calls.push_back(name + ":" + std::to_string(a + b + c + d + e));
    }
    void OnBool(bool b) { calls.push_back(name + (b ? ":yes" : ":no")); }
};

void FreePing() { calls.push_back("free"); }

class GlobalEventTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    // The registry is static and holds pointers to a and b, which die with the fixture. Without
    // Dispose the next test would still find those callbacks registered.
    void TearDown() override { GlobalEvent().Dispose(); }
    Listener a{"A"}, b{"B"};
};

TEST_F(GlobalEventTest, CallsListenersInRegistrationOrderWithArguments) {
    GlobalEvent::Addlistener("NoticeTip", &a, &Listener::OnTip);
    // One listener uses the literal and the other the constant; both hear both sends, so the two
    // must spell the same name.
    GlobalEvent::Addlistener(GlobalEvents::NoticeTip, &b, &Listener::OnTip);
    EXPECT_EQ(GlobalEvent::Dispatcher("NoticeTip", "hello"), EventResult::Ok);  // literal as text
    EXPECT_EQ(GlobalEvent::Dispatcher<std::string>("NoticeTip", "again"), EventResult::Ok);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:hello", "B:hello", "A:again", "B:again"}));

    calls.clear();
    GlobalEvent::Addlistener("OnDragEnd", &a, &Listener::OnTwo);
    GlobalEvent::Addlistener("five", &b, &Listener::OnFive);
    GlobalEvent::Addlistener("ping", &FreePing);
    GlobalEvent::Dispatcher("OnDragEnd", &a, &b);
    // The sum 1+2+3+4+5 = 15 shows that all five arguments arrive.
    GlobalEvent::Dispatcher("five", 1, 2, 3, 4, 5);
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:AB", "B:15", "free"}));
}

TEST_F(GlobalEventTest, RegisteringTheOnlyListenerAgainChangesNothing) {
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    // The callback is already the whole list here, so it is not added again. With another listener
    // beside it a repeat is added, as the next test shows.
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    EXPECT_EQ(GlobalEvent::ListenerCount("ping"), 1);
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(GlobalEventTest, DuplicatesRunPerOccurrenceAndRemovalTakesTheLast) {
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    GlobalEvent::Addlistener("ping", &b, &Listener::OnPing);
    // The list holds A and B by now, so this repeat is appended and gives A, B, A.
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
    calls.clear();
    // Removal matches by object and method, not by the Callback instance. It takes the last match:
    // A, B, A becomes A, B, while removing the first would leave B, A.
    GlobalEvent::Removelistener("ping", Callback<>(&a, &Listener::OnPing));  // a fresh callback
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    // A callback that is not registered leaves the list as it is.
    GlobalEvent::Removelistener("ping", &FreePing);
    // Same method as the registered callbacks but another object, so nothing matches and both
    // entries stay.
    Listener c{"C"};
    GlobalEvent::Removelistener("ping", &c, &Listener::OnPing);
    EXPECT_EQ(GlobalEvent::ListenerCount("ping"), 2);
}

TEST_F(GlobalEventTest, RemovingTheLastListenerDropsTheName) {
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    // Counted before the removal, so the check rests on the difference and not on a fixed number
    // of names.
    const int names = GlobalEvent::EventCount();
    GlobalEvent::Removelistener("ping", &a, &Listener::OnPing);
    EXPECT_EQ(GlobalEvent::EventCount(), names - 1);
    EXPECT_EQ(GlobalEvent::ListenerCount("ping"), 0);
    // Sending to or removing from an unknown name is normal: the result is Ok and nothing is
    // logged.
    reef::LogCapture log;
    EXPECT_EQ(GlobalEvent::Dispatcher("ping"), EventResult::Ok);
    EXPECT_EQ(GlobalEvent::Removelistener("ping", &a, &Listener::OnPing), EventResult::Ok);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Entries().empty());
    // With the name gone, another signature may take it.
    EXPECT_EQ(GlobalEvent::Addlistener("ping", &a, &Listener::OnLevel), EventResult::Ok);
}

TEST_F(GlobalEventTest, SignatureMismatchIsRefusedAndReported) {
    // This listener fixes the signature of the name to a single int, which the calls below go
    // against.
    GlobalEvent::Addlistener("AddCoinToEnd", &a, &Listener::OnLevel);
    reef::LogCapture log;
    EXPECT_EQ(GlobalEvent::Addlistener("AddCoinToEnd", &b, &Listener::OnTip),
              EventResult::SignatureMismatch);
    EXPECT_EQ(GlobalEvent::Addlistener("AddCoinToEnd", &b, &Listener::OnPing),
              EventResult::SignatureMismatch);
    EXPECT_EQ(GlobalEvent::ListenerCount("AddCoinToEnd"), 1);
    // A float is not converted to the registered int; argument types have to match exactly.
    EXPECT_EQ(GlobalEvent::Dispatcher("AddCoinToEnd", 2.5f), EventResult::SignatureMismatch);
    EXPECT_EQ(GlobalEvent::Dispatcher("AddCoinToEnd"), EventResult::SignatureMismatch);
    EXPECT_EQ(GlobalEvent::Removelistener("AddCoinToEnd", &a, &Listener::OnBool),
              EventResult::SignatureMismatch);
    // Two adds, two sends and one removal were refused, with one error logged for each.
    EXPECT_EQ(log.Count(reef::LogLevel::Error), 5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GlobalEvent::Dispatcher("AddCoinToEnd", 7), EventResult::Ok);
    EXPECT_EQ(calls, std::vector<std::string>{"A:7"});
}

// Takes itself off the list while that list is being sent to.
struct SelfRemover {
    int count = 0;
    void OnPing() {
        ++count;
        GlobalEvent::Removelistener("ping", this, &SelfRemover::OnPing);
    }
};

// Registers another listener under the name that is being sent, and does so again on each later
// send.
struct Adder {
    Listener* late;
    int count = 0;
    void OnPing() {
        ++count;
        GlobalEvent::Addlistener("ping", late, &Listener::OnPing);
    }
};

TEST_F(GlobalEventTest, ChangesDuringASendApplyFromTheNextSend) {
    SelfRemover self;
    GlobalEvent::Addlistener("ping", &self, &SelfRemover::OnPing);
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    GlobalEvent::Dispatcher("ping");
    GlobalEvent::Dispatcher("ping");
    // The first send runs self and A, the second A alone. A removal in the middle of a send must
    // not make the loop skip the listener that follows.
    EXPECT_EQ(self.count, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A"}));

    // Takes A off the name, so that B, once added, is the one listener that can write to the log.
    GlobalEvent().Dispose();
    calls.clear();
    Adder adder{&b};
    GlobalEvent::Addlistener("ping", &adder, &Adder::OnPing);
    GlobalEvent::Dispatcher("ping");
    // B was added during the first send and has to wait for the second. That send adds B once
    // more, yet B runs once in it.
    EXPECT_TRUE(calls.empty());
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(calls, std::vector<std::string>{"B"});
}

struct Disposer {
    void OnPing() { GlobalEvent().Dispose(); }
};

// The disposer comes first and empties the registry before A's turn. A still runs, so the send
// must hold its own callbacks rather than walk the registry's list.
TEST_F(GlobalEventTest, DisposeDuringASendFinishesThatSend) {
    Disposer d;
    GlobalEvent::Addlistener("ping", &d, &Disposer::OnPing);
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
    EXPECT_EQ(GlobalEvent::EventCount(), 0);
}

struct Thrower {
    void OnPing() { throw std::runtime_error("boom"); }
};

TEST_F(GlobalEventTest, AFailingListenerStopsTheRestAndReachesTheSender) {
    Thrower t;
    GlobalEvent::Addlistener("ping", &a, &Listener::OnPing);
    GlobalEvent::Addlistener("ping", &t, &Thrower::OnPing);
    GlobalEvent::Addlistener("ping", &b, &Listener::OnPing);
    // The exception passes through Dispatcher to the caller: A has run before it, and B,
    // registered after the thrower, does not run.
    EXPECT_THROW(GlobalEvent::Dispatcher("ping"), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
    // A throw leaves the registrations in place, the thrower's included.
    EXPECT_EQ(GlobalEvent::ListenerCount("ping"), 3);
}

// Equality is what removal and the check for repeats rest on: the same object and method, or the
// same free function.
TEST_F(GlobalEventTest, CallbackIdentity) {
    EXPECT_EQ(Callback<>(&a, &Listener::OnPing), Callback<>(&a, &Listener::OnPing));
    EXPECT_FALSE(Callback<>(&a, &Listener::OnPing) == Callback<>(&b, &Listener::OnPing));
    EXPECT_EQ(Callback<>(&FreePing), MakeCallback(&FreePing));
    EXPECT_FALSE(Callback<>(&FreePing) == Callback<>(&a, &Listener::OnPing));
    // Empty callbacks equal each other, though none of them is alive.
    EXPECT_EQ(Callback<>(), Callback<>());
    EXPECT_FALSE(Callback<>().IsAlive());
    // By value and by const reference are the same argument type.
    EXPECT_EQ(GlobalEvent::Addlistener("tip", &a, &Listener::OnTip), EventResult::Ok);
    // The unary plus turns the lambda into a plain function pointer. It takes its string by value
    // where OnTip takes a const reference, and the name accepts both.
    EXPECT_EQ(GlobalEvent::Addlistener("tip", Callback<std::string>(+[](std::string) {})),
              EventResult::Ok);
}

}  // namespace
