/*
 * Checks BhvEasyPool, which hands out copies of a template node and takes them back for reuse.
 * Activating the pool node runs the start-up fill; after that Get pops an idle copy from the stack
 * or clones the template, and Put deactivates a node, moves it under the pool node and pushes it.
 * The template is kept inactive and off the stack. Delayed puts depend on engine frames, so those
 * tests advance the engine, while the others see their results at once.
 */
#include "pools/bhv_easy_pool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace reef;

namespace {

// Counts the recycle calls it hears.
struct Recycled : Component, BhvEasyPool::IPoolRecycle {
    REEF_COMPONENT(Recycled)

  public:
    int gets = 0, puts = 0;
    void OnRecycleGet() override { ++gets; }
    void OnRecyclePut() override { ++puts; }
};

class PoolTest : public ::testing::Test {
  protected:
    // A pool node with `children` template-like children, its pool set up with `cache`.
    BhvEasyPool* MakePool(int children, int cache) {
        poolNode = Node::Create("pool");
        // The node stays inactive while it is put together, because activating it starts the fill.
        // The children and the cache size must be in place by then.
        poolNode->SetActive(false);
        for (int i = 0; i < children; ++i) {
            Node* c = Node::Create(i == 0 ? "coin" : "extra", poolNode);
            // A placement, scale and rotation unlike the defaults let a later test tell a restored
            // copy from one that was merely reset.
            c->SetLocalPosition({10, 20, 0});
            c->SetLocalScale({2, 2, 1});
            c->SetLocalEuler({0, 0, 30});
        }
        auto* pool = poolNode->AddComponent<BhvEasyPool>();
        pool->initCacheSize = cache;
        poolNode->SetActive(true);
        return pool;
    }
    bool OnStack(BhvEasyPool* pool, Node* n) {
        // Exactly one entry is required, so a node pushed twice fails as well as a missing one.
        return std::count(pool->stack.begin(), pool->stack.end(), Handle<Node>(n)) == 1;
    }
    Engine engine;
    Node* poolNode = nullptr;
};

TEST_F(PoolTest, StartUpFillsOnlyWhenTheCacheIsAtLeastTheChildCount) {
    struct Case {
        int children, cache, childrenAfter, idle;
    } cases[] = {
        {1, 5, 6, 5},  // the template and five copies
        {7, 5, 7, 0},  // already holds more than the cache
        {5, 5, 10, 5}, {1, 0, 1, 0}, {1, -2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " children, cache " << c.cache);
        BhvEasyPool* pool = MakePool(c.children, c.cache);
        EXPECT_EQ(poolNode->ChildCount(), c.childrenAfter);
        EXPECT_EQ(pool->stack.size(), static_cast<size_t>(c.idle));
        ASSERT_TRUE(pool->cloneObject);
        EXPECT_EQ(pool->cloneObject.Get(), poolNode->Child(0));
        EXPECT_FALSE(poolNode->Child(0)->ActiveSelf()) << "the template is kept inactive";
        for (auto& h : pool->stack) {
            EXPECT_FALSE(h->ActiveSelf());
            EXPECT_EQ(h->Parent(), poolNode);
            EXPECT_EQ(h->Name(), "coin(Clone)");
        }
        if (c.idle > 0) {
            // The count covers the template and other children as well as the copies: 1 + 5 = 6 in
            // the first case.
            EXPECT_EQ(pool->cacheCount, c.childrenAfter);
        }
        // MakePool overwrites poolNode, so the old pool has to go before the next case builds its
        // own.
        Node::DestroyImmediate(poolNode);
    }
}

TEST_F(PoolTest, GetMakesACopyWhenEmptyAndReusesWhatWasPut) {
    BhvEasyPool* pool = MakePool(1, 0);
    Node* a = pool->Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "coin(Clone)");
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->Parent(), poolNode);
    EXPECT_EQ(poolNode->ChildCount(), 2);

    pool->Put(a);
    EXPECT_TRUE(OnStack(pool, a));
    EXPECT_FALSE(a->ActiveSelf());
    // The template and the one copy make 2; putting a copy back doesn't add to the count.
    EXPECT_EQ(pool->cacheCount, 2);

    EXPECT_EQ(pool->Get(), a) << "an idle copy is handed out again";
    EXPECT_TRUE(pool->stack.empty());
    Node* b = pool->Get();
    EXPECT_NE(b, a);
    EXPECT_EQ(poolNode->ChildCount(), 3);
}

TEST_F(PoolTest, GetRestoresTheTemplatePlacementAfterTheCopyWasMoved) {
    BhvEasyPool* pool = MakePool(1, 1);
    // The pool moves after its copy was made, so the copy must take the template's placement at
    // the time of Get: 100 + 10 = 110 across and 20 up.
    poolNode->SetLocalPosition({100, 0, 0});
    Node* elsewhere = Node::Create("elsewhere");
    elsewhere->SetLocalPosition({500, 500, 0});
    Node* copy = pool->Get();
    copy->SetParent(elsewhere, false);
    // A zero scale can't be undone by scaling it back, so Get has to write the template's scale
    // afresh.
    copy->SetLocalScale({0, 0, 0});
    copy->SetLocalPosition({1, 2, 3});
    pool->Put(copy);
    EXPECT_EQ(copy->Parent(), poolNode);

    Node* again = pool->Get();
    ASSERT_EQ(again, copy);
    Node* tmpl = pool->cloneObject.Get();
    EXPECT_TRUE(NearlyEqual(again->Position(), tmpl->Position()));
    EXPECT_TRUE(NearlyEqual(again->Position(), Vec3{110, 20, 0}));
    EXPECT_TRUE(NearlyEqual(again->LocalScale(), Vec3{2, 2, 1}));
    EXPECT_NEAR(again->Euler().z, 30, 1e-3);
}

TEST_F(PoolTest, PuttingTheSameNodeTwiceKeepsItOnceOnTheStack) {
    BhvEasyPool* pool = MakePool(1, 0);
    Node* a = pool->Get();
    pool->Put(a);
    // The second put must be ignored. Two entries would let two later calls to Get return the same
    // node to different users.
    pool->Put(a);
    EXPECT_EQ(pool->stack.size(), 1u);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_NE(pool->Get(), a) << "a node handed out once is not handed out twice";
}

TEST_F(PoolTest, PutTakesInAForeignNodeKeepingItsWorldPlacement) {
    BhvEasyPool* pool = MakePool(1, 0);
    poolNode->SetLocalPosition({40, 0, 0});
    Node* stray = Node::Create("stray");
    stray->SetLocalPosition({300, 200, 0});
    pool->Put(stray);
    EXPECT_EQ(stray->Parent(), poolNode);
    EXPECT_FALSE(stray->ActiveSelf());
    // This is read before Get, which would replace the placement with the template's. With the
    // pool at x 40, keeping the world position means the node's local x becomes 260.
    EXPECT_TRUE(NearlyEqual(stray->Position(), Vec3{300, 200, 0}));
    EXPECT_EQ(pool->Get(), stray);
}

TEST_F(PoolTest, DelayedPutHappensAfterItsTime) {
    BhvEasyPool* pool = MakePool(1, 0);
    Node* a = pool->Get();
    pool->Put(a, 1.0f);
    // One second is 60 frames: after 59 the node must still be active, and the next frame puts it
    // back.
    engine.RunFrames(59);
    EXPECT_TRUE(a->ActiveSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(OnStack(pool, a));
}

TEST_F(PoolTest, DelayedPutIsCancelledWhenThePoolNodeIsDeactivated) {
    BhvEasyPool* pool = MakePool(1, 0);
    Node* a = pool->Get();
    Node* holder = Node::Create("holder");
    // Under another parent the node shows clearly whether the put ran, because a put would move it
    // back below the pool node.
    a->SetParent(holder);
    pool->Put(a, 1.0f);
    engine.RunFrames(30);
    poolNode->SetActive(false);
    engine.RunFrames(60);
    // Activating the pool again must not resume the wait. The 60 frames that follow would be more
    // than enough for the half second that was left.
    poolNode->SetActive(true);
    engine.RunFrames(60);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), holder);
    EXPECT_TRUE(pool->stack.empty());
}

TEST_F(PoolTest, DelayedPutOfANodeDestroyedMeanwhileDoesNothing) {
    BhvEasyPool* pool = MakePool(1, 0);
    Node* a = pool->Get();
    pool->Put(a, 0.5f);
    // The node goes at the end of the frame, well before the half second is over, so the pending
    // put has to notice that its target no longer exists.
    Node::Destroy(a);
    engine.RunFrames(60);
    EXPECT_TRUE(pool->stack.empty());
    EXPECT_EQ(poolNode->ChildCount(), 1);
}

TEST_F(PoolTest, RecycleCallbacksRunOnGetAndPut) {
    poolNode = Node::Create("pool");
    poolNode->SetActive(false);
    Node* tmpl = Node::Create("fx", poolNode);
    tmpl->AddComponent<Recycled>();
    // The pool is built by hand because the template needs its Recycled component before
    // activation, or the filled copies would lack it.
    poolNode->AddComponent<BhvEasyPool>()->initCacheSize = 2;
    poolNode->SetActive(true);
    auto* pool = poolNode->GetComponent<BhvEasyPool>();
    Node* a = pool->Get();
    auto* r = a->GetComponent<Recycled>();
    // The fill sends its new copies through the same path as Put, so a callback must expect a put
    // before its first get.
    EXPECT_EQ(r->puts, 1) << "filled copies were put once";
    EXPECT_EQ(r->gets, 1);
    pool->Put(a);
    EXPECT_EQ(r->puts, 2);
    EXPECT_EQ(tmpl->GetComponent<Recycled>()->gets, 0) << "the template is never handed out";
}

TEST_F(PoolTest, PutAllReturnsOnlyActiveChildren) {
    BhvEasyPool* pool = MakePool(1, 0);
    Node* a = pool->Get();
    Node* b = pool->Get();
    Node* c = pool->Get();
    pool->Put(b);
    // The copy b is already idle and inactive, so it is passed over and the stack ends at three,
    // not four. The same test of activity keeps the template out.
    pool->PutAll();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(pool->stack.size(), 3u);
    EXPECT_FALSE(OnStack(pool, pool->cloneObject.Get())) << "the inactive template stays out";
}

TEST_F(PoolTest, InitFillsWhateverTheChildCountAndTakesTheFirstChildWithoutTemplate) {
    BhvEasyPool* pool = MakePool(7, 0);
    pool->cloneObject.Reset();
    // Unlike the start-up fill, Init doesn't compare the cache with the child count: seven
    // children and a cache of 3 still gain three copies. The handle was cleared first so that the
    // first child has to be looked up again.
    pool->Init(nullptr, 3);
    EXPECT_EQ(poolNode->ChildCount(), 10);
    EXPECT_EQ(pool->stack.size(), 3u);
    EXPECT_EQ(pool->cloneObject.Get(), poolNode->Child(0));
    EXPECT_EQ(pool->initCacheSize, 3);

    Node* other = Node::Create("other");
    // A template need not be a child of the pool. New copies go to the back of the stack, which is
    // the end Get takes from.
    pool->Init(other, 2);
    EXPECT_EQ(pool->cloneObject.Get(), other);
    EXPECT_EQ(pool->stack.back()->Name(), "other(Clone)");
}

TEST_F(PoolTest, IdleCopiesDestroyedElsewhereAreSkipped) {
    BhvEasyPool* pool = MakePool(1, 3);
    // Get takes from the back, so it meets the destroyed node, then the one marked for
    // destruction, and only then the usable one. The pointers are fetched first because the
    // handles no longer lead to a node once it is destroyed.
    Node* gone = pool->stack[2].Get();
    Node* dying = pool->stack[1].Get();
    Node* kept = pool->stack[0].Get();
    Node::DestroyImmediate(gone);
    Node::Destroy(dying);  // still there until the end of the frame
    EXPECT_EQ(pool->Get(), kept);
    Node* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    // The marked node still occupies its memory until the frame ends, so comparing addresses here
    // is meaningful.
    EXPECT_NE(fresh, dying);
    EXPECT_NE(fresh, kept);
}

TEST_F(PoolTest, WithoutATemplateGetGivesNothing) {
    LogCapture log;
    BhvEasyPool* pool = MakePool(0, 5);
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no template"));
}

TEST_F(PoolTest, ThePoolNodeCannotBePutIntoItself) {
    LogCapture log;
    BhvEasyPool* pool = MakePool(1, 0);
    Node* outer = Node::Create("outer");
    poolNode->SetParent(outer);
    pool->Put(poolNode);
    // The pool node lies below outer, so taking outer in would make a node its own ancestor. Both
    // puts are refused with one error each, and neither node is deactivated.
    pool->Put(outer);
    EXPECT_TRUE(poolNode->ActiveSelf());
    EXPECT_TRUE(outer->ActiveSelf());
    EXPECT_TRUE(pool->stack.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
