/*
 * Loads scenes by name and checks which nodes exist, and which hooks have run, once a load is
 * over. Scenes are registered with a builder function, then loaded at once, in the background, or
 * from inside a frame. The fixture registers A and B before each test and clears the registry
 * after it, because the registry is static and outlives the Engine.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace reef;

namespace {

struct Marker : Component {
    REEF_COMPONENT(Marker)
public:
    int created = 0;
    // Static because the count must outlive the component it reports on. It also carries over
    // between tests, so SetUp sets it back to zero.
    static inline int destroyed = 0;
    void OnCreate() override { ++created; }
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneRegistry::Register("A", [](Scene&) { Node::Create("a-root")->AddComponent<Marker>(); });
        SceneRegistry::Register("B", [](Scene&) { Node::Create("b-root")->AddComponent<Marker>(); }, 0.5);
        Marker::destroyed = 0;
    }
    void TearDown() override { SceneRegistry::Clear(); }
    Engine engine;
};

TEST_F(SceneTest, BuilderFieldsAreSetBeforeCreation) {
    SceneRegistry::Register("C", [](Scene&) {
        auto* m = Node::Create("c")->AddComponent<Marker>();
        EXPECT_EQ(m->created, 0) << "a scene being built runs no lifecycle";
    });
    ASSERT_TRUE(engine.LoadScene("C"));
    EXPECT_EQ(engine.ActiveScene()->Name(), "C");
    // created is 0 inside the builder and 1 here, so OnCreate runs after the build and before
    // LoadScene returns.
    EXPECT_EQ(engine.FindNode("c")->GetComponent<Marker>()->created, 1);
}

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsSurvivors) {
    engine.LoadScene("A");
    Node* keeper = Node::Create("keeper");
    auto* km = keeper->AddComponent<Marker>();
    engine.KeepAcrossScenes(keeper);
    Handle<Node> a = engine.FindNode("a-root");
    engine.LoadScene("B");
    EXPECT_FALSE(a);
    // The keeper has a marker too, so a count of 1 means that a-root's marker alone was destroyed.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_NE(engine.FindNode("b-root"), nullptr);
    EXPECT_EQ(engine.FindNode("keeper"), keeper);
    EXPECT_EQ(km->created, 1);
    EXPECT_FALSE(engine.LoadScene("nope"));
}

TEST_F(SceneTest, BackgroundLoadHoldsActivation) {
    engine.LoadScene("A");
    auto load = engine.LoadSceneAsync("B");
    load->allowActivation = false;
    engine.RunFrames(10);
    EXPECT_GT(load->progress, 0.0f);
    // Ten frames are about 0.17 s, too short for B to reach 0.9, where a held load waits.
    EXPECT_LT(load->progress, 0.9f);
    EXPECT_NE(engine.FindNode("a-root"), nullptr) << "the old scene runs while the new one loads";
    EXPECT_EQ(engine.FindNode("b-root"), nullptr) << "the staged scene is not visible";
    engine.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.ActiveScene()->Name(), "A");
    load->allowActivation = true;
    engine.RunFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine.ActiveScene()->Name(), "B");
    EXPECT_EQ(engine.FindNode("b-root")->GetComponent<Marker>()->created, 1);
}

TEST_F(SceneTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
    struct Loader : Component {
        REEF_COMPONENT(Loader)
    public:
        void OnUpdate() override { Engine::Current().LoadScene("B"); }
    };
    engine.LoadScene("A");
    engine.FindNode("a-root")->AddComponent<Loader>();
    // Loader sits in the scene that its own request replaces.
    engine.Step(1 / 60.0);
    EXPECT_EQ(engine.ActiveScene()->Name(), "B");
}

TEST_F(SceneTest, UnknownBackgroundLoadFails) {
    LogCapture log;
    auto load = engine.LoadSceneAsync("missing");
    EXPECT_TRUE(load->failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing"));
}

}  // namespace
