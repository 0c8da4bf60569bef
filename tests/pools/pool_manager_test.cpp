/*
 * Checks named pools of cloned nodes behind one manager that is created on first use. InitPool
 * makes a pool from a template node or a registered path, GetFromPool takes a copy out and
 * PutToPool brings it back. A PoolObject on each copy carries the isPooled flag, while the pool
 * keeps a stack of idle copies and a count of those in use. The tests compare these with the
 * children of the pool's own node, which still include copies handed out until someone moves them.
 * Error messages are collected through a log sink, so a test can also show that a call stayed
 * silent.
 */
#include "pools/pool_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/prefabs.h"

using namespace reef;
using BrinUtils::Pool;
using BrinUtils::PoolInflationType;
using BrinUtils::PoolManager;
using BrinUtils::PoolObject;

namespace {

class PoolManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to remove it before `errors` goes away.
        sink = Log::AddSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
        tmpl = Node::Create("coin");
        tmpl->SetActive(false);
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        // Registered prefabs outlive a test unless cleared, and a builder may hold references to
        // locals of the test that registered it.
        Prefabs::Clear();
    }
    // Counts stack entries, not children: a copy in use can still be a child of the pool's node.
    int Idle(const Pool& p) const { return static_cast<int>(p.availableObjStack.size()); }

    Engine engine;
    Node* tmpl = nullptr;
    LogSinkId sink = 0;
    std::vector<std::string> errors;
};

TEST_F(PoolManagerTest, TheManagerLivesFarAwayAcrossScenesAndIsMadeOnce) {
    PoolManager* m = PoolManager::Instance();
    EXPECT_EQ(m->GetNode()->Name(), "[PoolManager]");
    EXPECT_EQ(m->GetNode()->Position().x, 9999999);
    EXPECT_EQ(m->GetNode()->GetScene(), &engine.PersistentScene());
    EXPECT_EQ(PoolManager::Instance(), m);
    // The id is saved before the manager is destroyed. Comparing pointers would prove nothing,
    // since a new object may get the old address.
    const ObjectId first = m->Id();
    Node::DestroyImmediate(m->GetNode());
    PoolManager* again = PoolManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Id(), first) << "a new manager after the old one was destroyed";
}

TEST_F(PoolManagerTest, APoolHoldsIdleCopiesUnderItsOwnNode) {
    PoolManager* m = PoolManager::Instance();
    m->InitPool(tmpl, 3);
    Pool* p = m->Find("coin");
    ASSERT_NE(p, nullptr);
    Node* root = p->rootObj.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "coinPool");
    EXPECT_EQ(root->Parent(), m->GetNode());
    EXPECT_EQ(Idle(*p), 3) << "the initial count fills the pool";
    // Copies bear the template's plain name and stay inactive with isPooled set for as long as
    // they are idle.
    for (int i = 0; i < root->ChildCount(); ++i) {
        Node* c = root->Child(i);
        EXPECT_EQ(c->Name(), "coin");
        EXPECT_FALSE(c->ActiveSelf());
        ASSERT_NE(c->GetComponent<PoolObject>(), nullptr);
        EXPECT_TRUE(c->GetComponent<PoolObject>()->isPooled);
    }
}

TEST_F(PoolManagerTest, InitPoolTwiceKeepsTheFirstPool) {
    PoolManager* m = PoolManager::Instance();
    m->InitPool(tmpl, 1, PoolInflationType::INCREMENT);
    Pool* first = m->Find("coin");
    // The name is already taken, so neither the new count nor the new inflation type has any
    // effect.
    m->InitPool(tmpl, 5, PoolInflationType::DOUBLE);
    EXPECT_EQ(m->Find("coin"), first);
    EXPECT_EQ(first->inflationType, PoolInflationType::INCREMENT);
    EXPECT_EQ(Idle(*first), 1);
}

TEST_F(PoolManagerTest, AnIncrementPoolClonesOneCopyPerGetAndKeepsOneIdle) {
    PoolManager* m = PoolManager::Instance();
    m->InitPool(tmpl, 2, PoolInflationType::INCREMENT);
    Pool* p = m->Find("coin");
    // The pool grows when a get finds a single idle copy. From 2 idle the first get just takes
    // one, leaving 1 with 2 made. The second get finds 1, clones 1 more and takes one: 1 idle, 3
    // made. The third does the same and ends at 4 made.
    const int expectIdle[3] = {1, 1, 1};
    const int expectMade[3] = {2, 3, 4};  // copies made in all
    for (int i = 0; i < 3; ++i) {
        Node* n = m->GetFromPool("coin");
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->ActiveSelf());
        EXPECT_FALSE(n->GetComponent<PoolObject>()->isPooled);
        EXPECT_EQ(Idle(*p), expectIdle[i]) << i;
        // Nothing moves the copies away here, so the child count is the number made so far.
        EXPECT_EQ(p->rootObj->ChildCount(), expectMade[i]) << i;
        EXPECT_EQ(p->objectsInUse, i + 1);
    }
}

TEST_F(PoolManagerTest, ADoublePoolGrowsByItsIdleAndInUseCopies) {
    PoolManager* m = PoolManager::Instance();
    m->InitPool(tmpl, 4, PoolInflationType::DOUBLE);
    Pool* p = m->Find("coin");
    // Idle copies go 4, 3, 2, 1 without any growth, because each of these gets still finds more
    // than one.
    for (int i = 0; i < 3; ++i) m->GetFromPool("coin");
    ASSERT_EQ(Idle(*p), 1);
    ASSERT_EQ(p->objectsInUse, 3);
    const int made = p->rootObj->ChildCount();
    // Growth comes before the take: 1 idle and 3 in use add 4 copies, the stack holds 5, and
    // handing one out leaves 4.
    m->GetFromPool("coin", false);
    EXPECT_EQ(p->rootObj->ChildCount(), made + 4) << "1 idle + 3 in use";
    EXPECT_EQ(Idle(*p), 4);
}

TEST_F(PoolManagerTest, GetWithoutActivatingLeavesTheCopyInactive) {
    PoolManager* m = PoolManager::Instance();
    m->InitPool(tmpl, 3);
    Node* n = m->GetFromPool("coin", false);
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->ActiveSelf());
    // isPooled is cleared even though the copy stays inactive, so being inactive does not mean
    // being idle.
    EXPECT_FALSE(n->GetComponent<PoolObject>()->isPooled);
}

TEST_F(PoolManagerTest, PuttingBackTwiceStacksOnceButCountsTwice) {
    PoolManager* m = PoolManager::Instance();
    m->InitPool(tmpl, 3);
    Pool* p = m->Find("coin");
    Node* n = m->GetFromPool("coin");
    Node* holder = Node::Create("holder");
    n->SetParent(holder);
    m->PutToPool(n);
    m->PutToPool(n);
    // One get and two puts: 1 - 2 = -1. The stack is guarded by isPooled and goes from 2 to 3 only
    // once, but the counter drops on both calls.
    EXPECT_EQ(p->objectsInUse, -1);
    EXPECT_EQ(Idle(*p), 3);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_EQ(n->Parent(), p->rootObj.Get());
}

TEST_F(PoolManagerTest, ACopyOfAnotherPoolIsRefusedAndStaysPut) {
    PoolManager* m = PoolManager::Instance();
    Node* other = Node::Create("gem");
    m->InitPool(tmpl, 2);
    m->InitPool(other, 2);
    Node* gem = m->GetFromPool("gem");
    Node* holder = Node::Create("holder");
    gem->SetParent(holder);
    // Calls Put on the pool itself, because PutToPool would be given only the node and no choice
    // of pool.
    m->Find("coin")->Put(gem->GetComponent<PoolObject>());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Trying to add object to incorrect pool gem coin");
    EXPECT_EQ(gem->Parent(), holder);
    EXPECT_TRUE(gem->ActiveSelf());
    // A refused copy must not touch the counter either: coin has handed out nothing and stays at
    // 0.
    EXPECT_EQ(m->Find("coin")->objectsInUse, 0);
}

TEST_F(PoolManagerTest, UnknownNamesGiveNothingAndMakeNoPool) {
    PoolManager* m = PoolManager::Instance();
    EXPECT_EQ(m->GetFromPool("nothing"), nullptr);
    EXPECT_TRUE(m->poolDict.empty());
    m->PutToPool(Node::Create("stray"));  // not pooled: ignored
    m->PutToPool(nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolManagerTest, PoolsByResourcePathComeFromStoredTemplates) {
    int built = 0;
    Prefabs::Register("fx/spark", [&built](Node* parent) {
        ++built;
        return Node::Create("spark", parent);
    });
    PoolManager* m = PoolManager::Instance();
    // No pool of this name exists yet; with the third argument given, the call makes one before
    // taking a copy.
    Node* n = m->GetFromPool("fx/spark", true, 2);
    ASSERT_NE(n, nullptr);
    // The copy is named after the path used as the pool's name, not after the node the builder
    // returned.
    EXPECT_EQ(n->Name(), "fx/spark");
    Pool* p = m->Find("fx/spark");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->inflationType, PoolInflationType::INCREMENT);
    m->InitPool("fx/spark", 3);  // exists already
    // The builder runs once for the stored template. Copies are cloned from it, and a second
    // InitPool with the same name does not build again.
    EXPECT_EQ(built, 1);

    m->InitPool("fx/missing", 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[PourManager] Invalide prefab name for pooling :fx/missing");
    EXPECT_EQ(m->Find("fx/missing"), nullptr);
}

TEST_F(PoolManagerTest, IdleCopiesDestroyedBehindThePoolsBackAreSkipped) {
    PoolManager* m = PoolManager::Instance();
    m->InitPool(tmpl, 3, PoolInflationType::INCREMENT);
    Pool* p = m->Find("coin");
    // The later child goes first, so that index 1 still means the same copy afterwards.
    Node::DestroyImmediate(p->rootObj->Child(2));
    Node::DestroyImmediate(p->rootObj->Child(1));
    Node* n = m->GetFromPool("coin");
    ASSERT_NE(n, nullptr);
    // One living copy is left of three. The pool passes over the two dead entries, adds one copy
    // because only one is left, and hands one out: 1 + 1 - 1 = 1.
    EXPECT_EQ(Idle(*p), 1);
}

}  // namespace
