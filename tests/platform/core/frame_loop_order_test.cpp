// The per-frame loops (start, update, late update): which components they reach and in
// what order when components are enabled, disabled, added or destroyed by a step during the
// loop, and over many components with holes left by destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

using namespace reef;

namespace {

std::vector<std::string>* g_log = nullptr;

// Logs "<tag>.<step>" and runs an optional action in each per-frame step.
class Scripted : public Component {
    REEF_COMPONENT(Scripted)
public:
    std::string tag;
    std::function<void()> atStart, atUpdate, atLate;
    void OnStart() override { Step("start", atStart); }
    void OnUpdate() override { Step("update", atUpdate); }
    void OnLateUpdate() override { Step("late", atLate); }

private:
    void Step(const char* name, const std::function<void()>& action) {
        if (g_log) g_log->push_back(tag + "." + name);
        if (action) action();
    }
};

// Only a late step of its own (the update loop learns that and passes it over).
class LateOnly : public Component {
    REEF_COMPONENT(LateOnly)
public:
    std::string tag;
    void OnLateUpdate() override {
        if (g_log) g_log->push_back(tag + ".late");
    }
};

// Logs its update, then destroys its own node at once.
class SelfDestroyer : public Component {
    REEF_COMPONENT(SelfDestroyer)
public:
    void OnUpdate() override {
        if (g_log) g_log->push_back("d.update");
        Node::DestroyImmediate(GetNode());
    }
    void OnLateUpdate() override {
        if (g_log) g_log->push_back("d.late");
    }
};

// Only an update step of its own.
class UpdateOnly : public Component {
    REEF_COMPONENT(UpdateOnly)
public:
    std::string tag;
    void OnUpdate() override {
        if (g_log) g_log->push_back(tag + ".update");
    }
};

using V = std::vector<std::string>;

class FrameLoopOrderTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    Scripted* Add(const std::string& tag, Node* parent = nullptr) {
        Node* n = Node::Create(tag, parent);
        auto* s = n->AddComponent<Scripted>();
        s->tag = tag;
        return s;
    }
    V Frame() {
        log.clear();
        Engine::Current().Step(1 / 60.0);  // the engine of the case being run
        return std::exchange(log, {});
    }
    V log;
    Engine engine;
};

TEST_F(FrameLoopOrderTest, EnablingDuringTheUpdateLoopReachesLaterComponentsInTheSameLoop) {
    struct Case {
        const char* name;
        bool enablerFirst;  // the enabler was created before the enabled one
        bool viaNode;       // node activation rather than the component's flag
        V expected;
    };
    const Case cases[] = {
        {"ahead of the walk, component flag", true, false,
         {"a.update", "b.update", "a.late", "b.late"}},
        {"ahead of the walk, node activation", true, true,
         {"a.update", "b.update", "a.late", "b.late"}},
        // Behind the walk: no update this frame, but the late loop (later) reaches it.
        {"behind the walk, component flag", false, false, {"a.update", "b.late", "a.late"}},
        {"behind the walk, node activation", false, true, {"a.update", "b.late", "a.late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        Scripted* a = nullptr;
        Scripted* b = nullptr;
        if (c.enablerFirst) {
            a = Add("a");
            b = Add("b");
        } else {
            b = Add("b");
            a = Add("a");
        }
        Frame();  // both started
        if (c.viaNode)
            b->GetNode()->SetActive(false);
        else
            b->SetEnabled(false);
        EXPECT_EQ(Frame(), (V{"a.update", "a.late"}));
        a->atUpdate = [b, &c] {
            if (c.viaNode)
                b->GetNode()->SetActive(true);
            else
                b->SetEnabled(true);
        };
        EXPECT_EQ(Frame(), c.expected);
        a->atUpdate = nullptr;
        if (c.enablerFirst)
            EXPECT_EQ(Frame(), (V{"a.update", "b.update", "a.late", "b.late"}));
        else
            EXPECT_EQ(Frame(), (V{"b.update", "a.update", "b.late", "a.late"}));
    }
}

TEST_F(FrameLoopOrderTest, AComponentNeverStartedIsStartedWhereTheStartLoopReachesIt) {
    Scripted* a = Add("a");
    Scripted* b = Add("b");
    b->SetEnabled(false);  // never started
    a->atStart = [b] { b->SetEnabled(true); };
    // Enabled by a's start, ahead of the start walk: started and updated this frame.
    EXPECT_EQ(Frame(), (V{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));

    // Enabled by an update: the start loop is over, so it starts next frame (no late step
    // before its start).
    Scripted* c = Add("c");
    c->SetEnabled(false);
    Frame();
    a->atUpdate = [c] { c->SetEnabled(true); };
    EXPECT_EQ(Frame(), (V{"a.update", "b.update", "a.late", "b.late"}));
    a->atUpdate = nullptr;
    EXPECT_EQ(Frame(), (V{"c.start", "a.update", "b.update", "c.update", "a.late", "b.late", "c.late"}));
}

TEST_F(FrameLoopOrderTest, DisablingDuringTheLoopStopsLaterStepsAtOnce) {
    Scripted* a = Add("a");
    Scripted* b = Add("b");
    Scripted* c = Add("c");
    Frame();
    a->atUpdate = [b] { b->SetEnabled(false); };
    c->atUpdate = [c] { c->GetNode()->SetActive(false); };  // itself: its late step goes too
    EXPECT_EQ(Frame(), (V{"a.update", "c.update", "a.late"}));
    a->atUpdate = nullptr;
    a->atLate = [b, c] {
        b->SetEnabled(true);
        c->GetNode()->SetActive(true);
    };
    // Re-enabled from a's late step, ahead of the late walk: both get their late step.
    EXPECT_EQ(Frame(), (V{"a.update", "a.late", "b.late", "c.late"}));
}

TEST_F(FrameLoopOrderTest, ComponentsAddedDuringTheLoopWaitForTheNextFrameAndRunLast) {
    Scripted* a = Add("a");
    Scripted* b = Add("b");
    Frame();
    Scripted* made = nullptr;
    a->atUpdate = [&] {
        if (made) return;
        made = Add("n");  // a new root
        Scripted* child = b->GetNode()->AddComponent<Scripted>();  // on an existing node
        child->tag = "m";
    };
    EXPECT_EQ(Frame(), (V{"a.update", "b.update", "a.late", "b.late"}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Frame(), (V{"n.start", "m.start", "a.update", "b.update", "n.update", "m.update", "a.late",
                          "b.late", "n.late", "m.late"}));
}

TEST_F(FrameLoopOrderTest, DestroyingDuringTheLoop) {
    Scripted* a = Add("a");
    Scripted* b = Add("b");
    Scripted* c = Add("c");
    Node* d = Node::Create("d");
    d->AddComponent<SelfDestroyer>();
    Scripted* e = Add("e");
    Handle<Node> hb(b->GetNode()), hc(c->GetNode()), hd(d);
    bool done = false;
    // a destroys b now and c at the end of the frame; d destroys itself now, in its own
    // step; e, after them, still runs.
    a->atUpdate = [&done, b, c] {
        if (done) return;
        done = true;
        Node::DestroyImmediate(b->GetNode());
        Node::Destroy(c->GetNode());
    };
    EXPECT_EQ(Frame(), (V{"a.start", "b.start", "c.start", "e.start", "a.update", "c.update", "d.update",
                          "e.update", "a.late", "c.late", "e.late"}));
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hd);
    Scripted* f = Add("f");
    EXPECT_EQ(Frame(), (V{"f.start", "a.update", "e.update", "f.update", "a.late", "e.late", "f.late"}));
    // A component removed during its own late step is gone from the next frame on.
    (void)f;
    e->atLate = [e] { Node::RemoveComponent(e); };
    EXPECT_EQ(Frame(), (V{"a.update", "e.update", "f.update", "a.late", "e.late", "f.late"}));
    EXPECT_EQ(Frame(), (V{"a.update", "f.update", "a.late", "f.late"}));
}

TEST_F(FrameLoopOrderTest, CreationOrderHoldsOverManyComponentsWithHoles) {
    // More than a few machine words of components, some destroyed, more made after: every
    // loop stays in creation order with nothing skipped or repeated.
    std::vector<Scripted*> all;
    for (int i = 0; i < 300; ++i) all.push_back(Add("c" + std::to_string(i)));
    Frame();
    auto gone = [](int i) { return i < 300 && (i % 7 == 3 || (i >= 64 && i < 140)); };
    for (int i = 0; i < 300; ++i)
        if (gone(i)) Node::Destroy(all[i]->GetNode());
    Frame();  // destroyed at its end; the list closes up
    for (int i = 300; i < 420; ++i) all.push_back(Add("c" + std::to_string(i)));
    for (int i = 0; i < 420; i += 5)  // some disabled, the rest must still run
        if (!gone(i)) all[i]->SetEnabled(false);
    V want, updates, lates;
    for (int i = 0; i < 420; ++i) {
        if (gone(i) || i % 5 == 0) continue;
        if (i >= 300) want.push_back("c" + std::to_string(i) + ".start");
        updates.push_back("c" + std::to_string(i) + ".update");
        lates.push_back("c" + std::to_string(i) + ".late");
    }
    want.insert(want.end(), updates.begin(), updates.end());
    want.insert(want.end(), lates.begin(), lates.end());
    EXPECT_EQ(Frame(), want);
    // Enabled again: back in its place, not at the end.
    all[5]->SetEnabled(true);
    V second = Frame();
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0], "c1.update");
    EXPECT_EQ(second[3], "c5.update");
}

TEST_F(FrameLoopOrderTest, TypesWithOneStepGetThatStepAfterBeingDisabledAndEnabled) {
    Node* n = Node::Create("n");
    auto* late = n->AddComponent<LateOnly>();
    late->tag = "late";
    auto* upd = n->AddComponent<UpdateOnly>();
    upd->tag = "upd";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Frame(), (V{"upd.update", "late.late"}));
        EXPECT_EQ(Frame(), (V{"upd.update", "late.late"}));
        n->SetActive(false);
        EXPECT_EQ(Frame(), V{});
        n->SetActive(true);
    }
    // Copies of a node with them are stepped too.
    Node* copy = Node::Instantiate(*n);
    (void)copy;
    EXPECT_EQ(Frame(), (V{"upd.update", "upd.update", "late.late", "late.late"}));
}

}  // namespace
