/*
 * Checks how a manager hands out and takes back nodes of the pools it finds by name among its
 * direct children. The fixture builds two such pools and a third one level deeper, then switches
 * the tree on. Tests take nodes with GetTarget, move them elsewhere and give them back with
 * PutTarget or PutAll. A name without a pool yields null on the way out and destroys the node on
 * the way in. That destruction waits for the end of the frame, so a frame must run before the
 * result can be seen.
 */
#include "pools/easy_pool_mgr.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "pools/bhv_easy_pool.h"

using namespace reef;

namespace {

class PoolMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = Node::Create("EasyPoolMgr");
        // Built while switched off, so that nothing starts before initCacheSize is set and the
        // pools are there for the manager to collect.
        root->SetActive(false);
        for (const char* name : {E_EasyPollType::BoxOpen, E_EasyPollType::CoinBomb}) {
            Node* p = Node::Create(name, root);
            Node::Create("fx", p);
            p->AddComponent<BhvEasyPool>()->initCacheSize = 2;
        }
        // This pool is a grandchild of the manager's node, which is why the manager must not find
        // it.
        Node* nested = Node::Create("group", root);
        Node* deep = Node::Create(E_EasyPollType::UICoinIcon, nested);
        Node::Create("icon", deep);
        deep->AddComponent<BhvEasyPool>();
        mgr = root->AddComponent<EasyPoolMgr>();
        root->SetActive(true);
    }
    Engine engine;
    Node* root = nullptr;
    EasyPoolMgr* mgr = nullptr;
};

TEST_F(PoolMgrTest, CollectsThePoolsOfDirectChildrenByName) {
    EXPECT_EQ(EasyPoolMgr::I.Get(), mgr);
    EXPECT_EQ(mgr->ht.size(), 2u);
    EXPECT_NE(mgr->Find("BoxOpen"), nullptr);
    EXPECT_NE(mgr->Find("CoinBomb"), nullptr);
    EXPECT_EQ(mgr->Find("UICoinIcon"), nullptr) << "only direct children count";

    Node* fx = mgr->GetTarget(E_EasyPollType::BoxOpen);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Parent()->Name(), "BoxOpen");
    EXPECT_TRUE(fx->ActiveInHierarchy());
}

TEST_F(PoolMgrTest, AnUnknownNameGivesNothingAndDestroysWhatIsPut) {
    EXPECT_EQ(mgr->GetTarget("LightFishPos"), nullptr);
    EXPECT_EQ(mgr->GetTarget(""), nullptr);
    Node* stray = Node::Create("stray");
    // The handle turns false once the node is gone; the raw pointer could not be tested after
    // that.
    Handle<Node> h(stray);
    mgr->PutTarget("LightFishPos", stray);
    EXPECT_TRUE(h) << "destroyed at the end of the frame";
    engine.RunFrames(1);
    EXPECT_FALSE(h);

    Node* fx = mgr->GetTarget("CoinBomb");
    Handle<Node> fh(fx);
    mgr->PutTarget("", fx);
    engine.RunFrames(1);
    EXPECT_FALSE(fh);
}

TEST_F(PoolMgrTest, PutTargetReturnsTheNodeToItsPool) {
    Node* holder = Node::Create("holder");
    Node* fx = mgr->GetTarget("CoinBomb");
    fx->SetParent(holder);
    mgr->PutTarget("CoinBomb", fx);
    engine.RunFrames(1);
    EXPECT_EQ(fx->Parent(), root->FindChild("CoinBomb"));
    EXPECT_FALSE(fx->ActiveSelf());
    // The second cached copy is still idle at this point, so getting fx again shows that the node
    // put back last is handed out first.
    EXPECT_EQ(mgr->GetTarget("CoinBomb"), fx);
}

TEST_F(PoolMgrTest, PutAllMovesEveryChildIntoThePool) {
    Node* holder = Node::Create("holder");
    for (int i = 0; i < 3; ++i) mgr->GetTarget("BoxOpen")->SetParent(holder);
    Node::Create("foreign", holder);
    mgr->PutAll("BoxOpen", holder);
    EXPECT_EQ(holder->ChildCount(), 0);
    // Three gets use up the two cached copies and one made on demand. The three returned nodes and
    // the foreign one then make 4, so PutAll does not ask where a child came from.
    EXPECT_EQ(mgr->Find("BoxOpen")->stack.size(), 4u);
}

TEST_F(PoolMgrTest, PutAllWithAnUnknownNameDestroysTheChildren) {
    Node* holder = Node::Create("holder");
    Node::Create("a", holder);
    Node::Create("b", holder);
    mgr->PutAll("nothing", holder);
    engine.RunFrames(1);
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST_F(PoolMgrTest, PutAllRefusesThePoolNodeAndItsAncestors) {
    LogCapture log;
    Node* pool = root->FindChild("BoxOpen");
    mgr->PutAll("BoxOpen", pool);  // would never end
    mgr->PutAll("BoxOpen", root);  // would put the pool into itself
    EXPECT_EQ(pool->Parent(), root);
    EXPECT_TRUE(pool->ActiveSelf());
    // One error for each refused call, and the pool node is left where it was and active.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PoolMgrTest, TheLatestManagerIsTheCurrentOne) {
    Node* other = Node::Create("other");
    auto* second = other->AddComponent<EasyPoolMgr>();
    EXPECT_EQ(EasyPoolMgr::I.Get(), second);
    Node::DestroyImmediate(other);
    // The first manager is still alive, but it does not become current again when the second one
    // goes.
    EXPECT_EQ(EasyPoolMgr::I.Get(), nullptr);
}

}  // namespace
