/*
 * Checks when the three kinds of singleton are created, shared and dropped. SingletonComponent
 * puts its instance on a node of its own that outlives scene changes, SceneSingleton ties it to
 * the active scene, and Singleton is a plain object without a node. The tests call Instance,
 * remove the object by destroying its node, changing scene, quitting or calling Destroy, and then
 * look at what remains or what the next Instance call returns.
 */
#include <gtest/gtest.h>

#include "core_utils/resources_manager.h"
#include "core_utils/singleton.h"

using namespace reef;
using BrinUtils::SceneSingleton;
using BrinUtils::Singleton;
using BrinUtils::SingletonComponent;

namespace {

class AudioManager : public SingletonComponent<AudioManager> {
    REEF_COMPONENT(AudioManager)
public:
    // Static, so it counts creations across instances. SetUp resets it, since it would otherwise
    // carry over between tests.
    static inline int creations = 0;
    void OnCreate() override { ++creations; }
};

class Board : public SceneSingleton<Board> {
    REEF_COMPONENT(Board)
};

struct Counter : Singleton<Counter> {
    int value = 42;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // LoadScene is given names, so both are registered first, with builders that add nothing.
        // TearDown clears the registry because it is static and outlives the fixture.
        SceneRegistry::Register("one", [](Scene&) {});
        SceneRegistry::Register("two", [](Scene&) {});
        AudioManager::creations = 0;
    }
    void TearDown() override { SceneRegistry::Clear(); }
    Engine engine;
};

TEST_F(SingletonTest, ComponentKindMakesOneSurvivingNode) {
    engine.LoadScene("one");
    AudioManager* a = AudioManager::Instance();
    AudioManager* b = AudioManager::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(AudioManager::creations, 1) << "creation ran before Instance returned";
    EXPECT_EQ(a->GetNode()->Name(), "[AudioManager]");
    engine.LoadScene("two");
    // The same pointer after a scene change shows that the node was kept rather than rebuilt.
    EXPECT_EQ(AudioManager::Instance(), a);
    EXPECT_EQ(engine.FindNode("[AudioManager]"), a->GetNode());
}

TEST_F(SingletonTest, DestroyedNodeMeansANewInstanceNextTime) {
    Node* first = AudioManager::Instance()->GetNode();
    // Destroying the node also clears the stored reference, so the next call creates a second
    // component instead of returning a dangling pointer.
    Node::DestroyImmediate(first);
    AudioManager* again = AudioManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(AudioManager::creations, 2);
}

TEST_F(SingletonTest, DestroyingAnotherComponentOfTheClassClearsTheReference) {
    AudioManager* shared = AudioManager::Instance();
    Node* placed = Node::Create("placed");
    auto* second = placed->AddComponent<AudioManager>();
    EXPECT_NE(second, shared);
    EXPECT_EQ(AudioManager::Instance(), shared) << "Instance never adopts a placed component";
    // Destroying any component of the class clears the shared reference, even when it was not the
    // shared one. The old node stays alive, and the next Instance call builds another beside it.
    Node::DestroyImmediate(placed);
    AudioManager* next = AudioManager::Instance();
    EXPECT_NE(next->GetNode(), shared->GetNode()) << "a fresh [AudioManager] node";
}

TEST_F(SingletonTest, QuitDestroysTheInstanceNode) {
    // A Handle turns false once its node is destroyed, which makes it possible to test after Quit.
    // A raw pointer could not be checked.
    Handle<Node> node = AudioManager::Instance()->GetNode();
    Handle<Node> rm = BrinUtils::ResourcesManager::Instance()->GetNode();
    EXPECT_EQ(rm->Name(), "[ResourcesManager]");
    engine.Quit();
    EXPECT_FALSE(node);
    EXPECT_FALSE(rm);
}

TEST_F(SingletonTest, SceneKindGoesWithItsScene) {
    engine.LoadScene("one");
    Handle<Board> b = Board::Instance();
    EXPECT_EQ(b->GetNode()->GetScene(), engine.ActiveScene());
    engine.LoadScene("two");
    // Loading another scene destroys the Board with the old one, and the next Instance call makes
    // one for the new scene.
    EXPECT_FALSE(b);
    EXPECT_NE(Board::Instance(), nullptr);
}

TEST(PlainSingletonTest, DestroyGivesAFreshObject) {
    Counter::Instance()->value = 7;
    EXPECT_EQ(Counter::Instance()->value, 7);
    // Drops the object together with its changed value, so the next Instance call starts from the
    // initial 42.
    Counter::Destroy();
    EXPECT_EQ(Counter::Instance()->value, 42);
}

}  // namespace
