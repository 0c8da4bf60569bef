/*
 * Follows components through creation, enabling, starting, frame steps, disabling, destruction and
 * quitting. Probe appends each step to a log reached through g_events, which the fixture points at
 * its own vector for the length of a test. A test changes nodes, steps the engine and compares
 * what Take returns; since Take also empties the log, a comparison covers just the steps since the
 * previous one. Changes that would upset a running walk, such as destroying a node, are checked to
 * wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace reef;

namespace {

// Null outside a running test. The fixture's engine is destroyed after TearDown, so steps it
// triggers then find null here and are not logged.
std::vector<std::string>* g_events = nullptr;

// Records every lifecycle step as "<tag>.<step>".
class Probe : public Component {
    REEF_COMPONENT(Probe)
public:
    std::string tag;
    void OnCreate() override { Log("create"); }
    void OnEnable() override { Log("enable"); }
    void OnStart() override { Log("start"); }
    void OnUpdate() override { Log("update"); }
    void OnLateUpdate() override { Log("late"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }
    void OnQuit() override { Log("quit"); }

private:
    void Log(const char* s) {
        if (g_events) g_events->push_back(tag + "." + s);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    // The tag is set after AddComponent returns. On an active node the create and enable steps
    // have already run by then and are logged with an empty tag, so tests drop them with Take; on
    // an inactive node they come later and carry the tag.
    Probe* AddProbe(Node* n, const std::string& tag) {
        auto* p = n->AddComponent<Probe>();
        p->tag = tag;
        return p;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // Declared before engine, so it is destroyed after it.
    std::vector<std::string> events;
    Engine engine;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, StepsRunInOrderAcrossFrames) {
    Node* n = Node::Create("n");
    n->AddComponent<Probe>();  // created and enabled immediately in a running scene
    EXPECT_EQ(Take(), (V{".create", ".enable"}));
    engine.Step(1 / 60.0);
    EXPECT_EQ(Take(), (V{".start", ".update", ".late"}));
    engine.Step(1 / 60.0);
    EXPECT_EQ(Take(), (V{".update", ".late"}));
    Node::Destroy(n);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    engine.Step(1 / 60.0);
    // The node still gets its update and late steps in the frame that ends with its destruction.
    EXPECT_EQ(Take(), (V{".update", ".late", ".disable", ".destroy"}));
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrderAndStartsBeforeUpdates) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    // Node a is older, but b gets its component first: the order follows the creation of
    // components, not of nodes. Each phase also finishes for both before the next begins.
    AddProbe(b, "b");
    AddProbe(a, "a");
    Take();
    engine.Step(1 / 60.0);
    EXPECT_EQ(Take(), (V{"b.start", "a.start", "b.update", "a.update", "b.late", "a.late"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersCreationUntilActivated) {
    Node* parent = Node::Create("parent");
    parent->SetActive(false);
    Node* child = Node::Create("child", parent);
    AddProbe(child, "c");
    engine.Step(1 / 60.0);
    // Not even the create step has run, although the child's own flag is on, because an ancestor
    // is inactive.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.create", "c.enable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"c.disable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.enable"})) << "creation runs once";
}

TEST_F(LifecycleTest, ActivationCascadesInTreeOrder) {
    Node* root = Node::Create("root");
    root->SetActive(false);
    Node* a = Node::Create("a", root);
    Node* a1 = Node::Create("a1", a);
    Node* b = Node::Create("b", root);
    // Added in an order unlike the tree's, so the expected list can only come from walking parents
    // before children: a precedes a1 although its probe was added last.
    AddProbe(root, "root");
    AddProbe(a1, "a1");
    AddProbe(b, "b");
    AddProbe(a, "a");
    b->SetActive(false);  // stays inactive: its own flag is off
    root->SetActive(true);
    EXPECT_EQ(Take(), (V{"root.create", "root.enable", "a.create", "a.enable", "a1.create", "a1.enable"}));
    EXPECT_TRUE(a1->ActiveInHierarchy());
    EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameSteps) {
    Node* n = Node::Create("n");
    Probe* p = AddProbe(n, "p");
    Take();
    // Disabled before its first frame, so the start step is still owed. Enabling logs enable at
    // once, and start follows in the next frame.
    p->SetEnabled(false);
    EXPECT_EQ(Take(), (V{"p.disable"}));
    engine.Step(1 / 60.0);
    EXPECT_TRUE(Take().empty());
    p->SetEnabled(true);
    engine.Step(1 / 60.0);
    EXPECT_EQ(Take(), (V{"p.enable", "p.start", "p.update", "p.late"}));
}

TEST_F(LifecycleTest, DestroyRunsOnceForTheWholeSubtree) {
    Node* root = Node::Create("root");
    Node* child = Node::Create("child", root);
    AddProbe(root, "r");
    AddProbe(child, "c");
    Take();
    // Handles turn false once their nodes are gone, whereas the raw pointers would dangle after
    // the step.
    Handle<Node> hr(root), hc(child);
    Node::Destroy(root);
    Node::Destroy(child);  // already going with its parent
    Node::Destroy(root);   // twice
    engine.Step(1 / 60.0);
    auto ev = Take();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "r.destroy"), 1);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "c.destroy"), 1);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hc);
}

TEST_F(LifecycleTest, ImmediateDestroyDuringActivationFallsBackToDeferred) {
    struct Killer : Component {
        REEF_COMPONENT(Killer)
    public:
        Handle<Node> victim;
        // Runs while the activation walk started by root is still under way. Freeing the victim
        // here would leave that walk holding a dead sibling, so the call only marks it.
        void OnEnable() override { Node::DestroyImmediate(victim.Get()); }
    };
    Node* root = Node::Create("root");
    root->SetActive(false);
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", root);
    // The node is inactive, so OnEnable has not run yet and the victim is set in time.
    a->AddComponent<Killer>()->victim = b;
    AddProbe(b, "b");
    root->SetActive(true);  // b is walked after a destroyed it: must not crash
    // Reading b is still valid here because it was only marked; the step below really frees it.
    EXPECT_TRUE(b->IsPendingDestroy());
    Handle<Node> hb(b);
    engine.Step(1 / 60.0);
    EXPECT_FALSE(hb);
}

TEST_F(LifecycleTest, ExceptionIsLoggedWithPathAndLoopGoesOn) {
    struct Thrower : Component {
        REEF_COMPONENT(Thrower)
    public:
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    Node* parent = Node::Create("Canvas");
    Node* n = Node::Create("bad", parent);
    n->AddComponent<Thrower>();
    // Created after the throwing component and so updated after it; its update in the log shows
    // that the loop carried on.
    AddProbe(Node::Create("good"), "g");
    Take();
    engine.Step(1 / 60.0);
    // The error names the node by its path from the root, parent first.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas/bad"));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(Take(), (V{"g.start", "g.update", "g.late"}));
}

TEST_F(LifecycleTest, QuitRunsQuitStepsThenTearsDown) {
    Node* n = Node::Create("n");
    AddProbe(n, "p");
    Node* kept = Node::Create("kept");
    AddProbe(kept, "k");
    // A node kept across scenes must still be quit and destroyed when the engine ends.
    engine.KeepAcrossScenes(kept);
    bool listened = false;
    engine.AddQuitListener([&] { listened = true; });
    Take();
    engine.RequestQuit();
    engine.Step(1 / 60.0);
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_TRUE(listened);
    auto ev = Take();
    // Gives the index of the first match, or ev.size() when there is none. The last check uses
    // that to make sure k.destroy was really logged.
    auto pos = [&](const std::string& s) { return std::find(ev.begin(), ev.end(), s) - ev.begin(); };
    EXPECT_LT(pos("p.quit"), pos("p.destroy"));
    EXPECT_LT(pos("k.quit"), pos("k.destroy"));
    EXPECT_NE(pos("k.destroy"), static_cast<long>(ev.size()));
}

TEST_F(LifecycleTest, ComponentRemovalIsDeferredAndLookupsSkipIt) {
    Node* n = Node::Create("n");
    Probe* p = AddProbe(n, "p");
    Take();
    Node::RemoveComponent(p);
    // Lookups skip the component at once, while its steps go on until the end of the frame.
    EXPECT_EQ(n->GetComponent<Probe>(), nullptr);
    engine.Step(1 / 60.0);
    EXPECT_EQ(Take(), (V{"p.start", "p.update", "p.late", "p.disable", "p.destroy"}))
        << "like a node, a component due for removal still runs the frame it is in";
    EXPECT_EQ(n->ComponentCount(), 0);
}

}  // namespace
