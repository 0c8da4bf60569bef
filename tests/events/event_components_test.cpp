/*
 * Checks how components connect to the global event bus: a listener that registers while enabled,
 * callbacks bound to a component that may be destroyed, and quick events filtered by tag. Events
 * are dispatched by name through static calls, and counters raised by the handlers show who was
 * reached.
 */
#include <gtest/gtest.h>

#include "events/bhv_quick_global_event.h"
#include "events/global_event.h"
#include "events/global_event_listener.h"
#include "platform/core/engine.h"

using namespace BrinEvents;
using reef::Node;

namespace {

class EventComponentsTest : public ::testing::Test {
  protected:
    // Listeners are held statically, so those left by one test would otherwise be reached by the
    // next.
    void TearDown() override { GlobalEvent().Dispose(); }
    reef::Engine engine;
};

TEST_F(EventComponentsTest, ListenerRunsWhileEnabledAndRegistersOnce) {
    Node* n = Node::Create("listener");
    // The event name has to be set before activation, because enabling is what registers the
    // listener.
    n->SetActive(false);
    auto* l = n->AddComponent<GlobalEventListener>();
    l->EVENT_NAME = "Refresh";
    int runs = 0;
    l->events.AddListener([&] { ++runs; });
    n->SetActive(true);
    GlobalEvent::Dispatcher("Refresh");
    EXPECT_EQ(runs, 1);
    l->SetEnabled(false);
    GlobalEvent::Dispatcher("Refresh");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GlobalEvent::ListenerCount("Refresh"), 0);
    l->SetEnabled(true);
    // Switching off and on again must leave one registration, not two.
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(GlobalEvent::ListenerCount("Refresh"), 1);
    GlobalEvent::Dispatcher("Refresh");
    EXPECT_EQ(runs, 2);
}

struct Counter : reef::Component {
    REEF_COMPONENT(Counter)
  public:
    int hits = 0;
    void OnPing() { ++hits; }
};

TEST_F(EventComponentsTest, ADestroyedTargetIsNeverCalled) {
    Node* n = Node::Create("c");
    auto* c = n->AddComponent<Counter>();
    GlobalEvent::Addlistener("ping", c, &Counter::OnPing);
    // A second callback made from the same object and method equals the registered one, so it can
    // be used to remove it.
    Callback<> cb(c, &Counter::OnPing);
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(c->hits, 1);
    Node::DestroyImmediate(n);
    EXPECT_FALSE(cb.IsAlive());
    GlobalEvent::Dispatcher("ping");  // the forgotten listener is skipped, not called
    // Removal still finds the entry although the target is gone.
    EXPECT_EQ(GlobalEvent::Removelistener("ping", cb), EventResult::Ok);
    EXPECT_EQ(GlobalEvent::ListenerCount("ping"), 0);
}

TEST_F(EventComponentsTest, QuickEventsReachOnlyTheirTag) {
    int plain = 0, tagged = 0, other = 0;
    // Builds an inactive component, fills its two messages and then activates it. "open" raises
    // the given counter, while "close" raises the one shared by both components.
    auto make = [&](const char* tag, int& counter) {
        Node* n = Node::Create(tag);
        n->SetActive(false);
        auto* q = n->AddComponent<BhvQuickGlobalEvent>();
        q->eventTag = tag;
        q->msgHandles.resize(2);
        q->msgHandles[0].message = "open";
        q->msgHandles[0].events.AddListener([&counter] { ++counter; });
        q->msgHandles[1].message = "close";
        q->msgHandles[1].events.AddListener([&other] { ++other; });
        n->SetActive(true);
        return q;
    };
    make("", plain);
    auto* x = make("x", tagged);
    BhvQuickGlobalEvent::Emit("open");
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(tagged, 0);
    BhvQuickGlobalEvent::Emit("open", "x");
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(tagged, 1);
    BhvQuickGlobalEvent::Emit("unknown", "x");
    BhvQuickGlobalEvent::Emit("close", "x");
    // Both components handle "close", so a count of 1 shows that only the one tagged x ran.
    EXPECT_EQ(other, 1);
    x->SetEnabled(false);
    BhvQuickGlobalEvent::Emit("open", "x");
    EXPECT_EQ(tagged, 1);
}

}  // namespace
