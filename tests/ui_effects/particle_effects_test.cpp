/*
 * Plays burst particle systems frame by frame and checks what becomes of their nodes afterwards:
 * returned to a pool, hidden, destroyed or left alone. BhvParticle times the end itself from a
 * delay plus the longest lifetime it measured, while BhvParticlesCtrl and particalEffectCallBack
 * act when a system reports that it has stopped. Pools and effects are built under inactive nodes
 * where they must be complete before they wake. Handles stand in for raw pointers wherever a node
 * may be destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/particles/particle_system.h"
#include "pools/bhv_easy_pool.h"
#include "pools/easy_pool_mgr.h"
#include "ui_effects/bhv_particle.h"
#include "ui_effects/bhv_particles_ctrl.h"
#include "ui_effects/partical_effect_call_back.h"

using namespace reef;

namespace {

// A one-burst system that waits to be played.
ParticleSystem* AddBurst(Node* n, ParticleValue lifetime) {
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.looping = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = lifetime;
    // With no steady rate, the particles come from the burst alone.
    ps->emission.rateOverTime = ParticleValue::Of(0);
    ps->emission.bursts = {{0, 5}};
    return ps;
}

class ParticleTest : public ::testing::Test {
  protected:
    // An effect node (inactive until played) with one system and a BhvParticle.
    BhvParticle* MakeEffect(Node* parent, E_ParticleType type, float delay,
                            ParticleValue life = ParticleValue::Of(1)) {
        Node* n = Node::Create("fx", parent);
        // The system goes on before BhvParticle, which under an active parent wakes as soon as it
        // is added and measures the systems it finds.
        AddBurst(n, life);
        auto* b = n->AddComponent<BhvParticle>();
        b->particleType = type;
        b->delayPlayTime = delay;
        return b;
    }
    Engine engine;
};

TEST_F(ParticleTest, EffectTimeIsTheLongestConstantLifetimeOfEmittingSystems) {
    struct Case {
        const char* what;
        ParticleValue own, child;
        bool childEmits;
        float expected;
    } cases[] = {
        {"constants", ParticleValue::Of(1.5f), ParticleValue::Of(0.5f), true, 1.5f},
        {"child longer", ParticleValue::Of(1), ParticleValue::Of(3), true, 3},
        {"random pair takes its larger end", ParticleValue::Between(2.5f, 0.5f),
         ParticleValue::Of(1), true, 2.5f},
        {"curve counts as none", ParticleValue::FromCurve({{{0, 4}, {1, 4}}}),
         ParticleValue::Of(0.25f), true, 0.25f},
        {"silent child ignored", ParticleValue::Of(1), ParticleValue::Of(9), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::Create("fx");
        // Lifetimes are measured on activation, so both systems must be finished by then.
        n->SetActive(false);
        AddBurst(n, c.own);
        Node* child = Node::Create("child", n);
        // A system with emission switched off is left out, so the silent child's 9 s does not beat
        // the 1 s of its parent.
        AddBurst(child, c.child)->emission.enabled = c.childEmits;
        auto* b = n->AddComponent<BhvParticle>();
        n->SetActive(true);
        // The curve holds 4 s throughout but counts as 0, which lets the child's 0.25 s win.
        EXPECT_FLOAT_EQ(b->mParticleMaxTime, c.expected);
        Node::DestroyImmediate(n);
    }
}

TEST_F(ParticleTest, PooledEffectPlaysAfterItsDelayAndReturnsToItsPool) {
    Node* mgrNode = Node::Create("EasyPoolMgr");
    // Inactive until the pool and its template are complete; activating the manager wakes the
    // whole tree.
    mgrNode->SetActive(false);
    Node* poolNode = Node::Create(E_EasyPollType::CoinBomb, mgrNode);
    MakeEffect(poolNode, E_ParticleType::Pool, 0.5f);
    poolNode->AddComponent<BhvEasyPool>()->initCacheSize = 1;
    auto* mgr = mgrNode->AddComponent<EasyPoolMgr>();
    mgrNode->SetActive(true);

    Node* holder = Node::Create("holder");
    Node* fx = mgr->GetTarget(E_EasyPollType::CoinBomb);
    ASSERT_NE(fx, nullptr);
    // Taken out of the pool's subtree, so finding poolNode as its parent at the end proves that it
    // was moved back.
    fx->SetParent(holder);
    fx->SetPosition({300, 400, 0});
    auto* ps = fx->GetComponent<ParticleSystem>();
    fx->GetComponent<BhvParticle>()->Play(E_EasyPollType::CoinBomb);

    // At 60 frames a second, 29 frames are 0.48 s and 31 are 0.52 s, either side of the 0.5 s
    // delay.
    engine.RunFrames(29);
    EXPECT_FALSE(ps->IsPlaying()) << "still waiting out the delay";
    engine.RunFrames(2);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0);
    engine.RunFrames(57);  // about 1.47 s
    EXPECT_TRUE(fx->ActiveSelf());
    // The end is due at 0.5 s delay + 1 s lifetime = 1.5 s; these frames lead from 88 to 92, or
    // 1.53 s.
    engine.RunFrames(4);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(fx->Parent(), poolNode);
    EXPECT_EQ(mgr->GetTarget(E_EasyPollType::CoinBomb), fx) << "reused on the next take";
}

TEST_F(ParticleTest, EachTypeEndsTheNodeItsWay) {
    Node* mgrNode = Node::Create("EasyPoolMgr");
    mgrNode->AddComponent<EasyPoolMgr>();  // no pools at all
    struct Case {
        E_ParticleType type;
        const char* poolName;
        bool alive, active;
    } cases[] = {
        {E_ParticleType::Visible, "", true, false},
        {E_ParticleType::Destroy, "", false, false},
        {E_ParticleType::Pool, "", false, false},          // no pool of that name
        {E_ParticleType::Pool, "CoinBomb", false, false},  // nor of this one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        BhvParticle* b = MakeEffect(nullptr, c.type, 0);
        // The handle turns false once its node is destroyed, where b and the raw node pointer
        // would dangle.
        Handle<Node> h(b->GetNode());
        b->GetNode()->SetActive(false);
        b->Play(c.poolName);
        EXPECT_TRUE(h->ActiveSelf()) << "Play activates the node";
        // 70 frames are about 1.17 s, past the 1 s lifetime with no delay. A Pool effect that
        // finds no pool is destroyed instead of being left behind.
        engine.RunFrames(70);
        EXPECT_EQ(static_cast<bool>(h), c.alive);
        if (h) {
            EXPECT_EQ(h->ActiveSelf(), c.active);
            // The surviving node is removed so that it cannot affect the next case.
            Node::DestroyImmediate(h.Get());
        }
    }
}

TEST_F(ParticleTest, ACurveLifetimeEndsOneFrameAfterThePlayStarts) {
    // The curve counts as a lifetime of 0, so the wait after the start is over at once and the
    // node is hidden on the second frame, although the particles could live for 2 s.
    BhvParticle* b =
        MakeEffect(nullptr, E_ParticleType::Visible, 0, ParticleValue::FromCurve({{{0, 2}}}));
    Node* n = b->GetNode();
    auto* ps = n->GetComponent<ParticleSystem>();
    b->Play("");
    engine.RunFrames(1);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(n->ActiveSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(n->ActiveSelf());
}

TEST_F(ParticleTest, DeactivatingDuringThePlayLeavesTheNodeAlone) {
    Node* holder = Node::Create("holder");
    BhvParticle* b = MakeEffect(holder, E_ParticleType::Destroy, 0.2f);
    Handle<Node> h(b->GetNode());
    b->Play("");
    // 0.5 s in, the 0.2 s delay is over and the end is due at 1.2 s.
    engine.RunFrames(30);
    // Deactivating the parent drops the pending end. The 2 s spent inactive and the 2 s after it
    // both exceed the 0.7 s that were left, so an end that went on or resumed would have destroyed
    // the node.
    holder->SetActive(false);
    engine.RunFrames(120);
    holder->SetActive(true);
    engine.RunFrames(120);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->ActiveInHierarchy());
}

TEST_F(ParticleTest, PlayingTwiceEndsTheNodeOnce) {
    LogCapture log;
    Node* mgrNode = Node::Create("EasyPoolMgr");
    mgrNode->SetActive(false);
    Node* poolNode = Node::Create(E_EasyPollType::BoxOpen, mgrNode);
    MakeEffect(poolNode, E_ParticleType::Pool, 0);
    // The pool starts empty, so its stack can hold just what has been returned.
    poolNode->AddComponent<BhvEasyPool>()->initCacheSize = 0;
    auto* mgr = mgrNode->AddComponent<EasyPoolMgr>();
    mgrNode->SetActive(true);
    Node* fx = mgr->GetTarget(E_EasyPollType::BoxOpen);
    auto* b = fx->GetComponent<BhvParticle>();
    b->Play(E_EasyPollType::BoxOpen);
    engine.RunFrames(10);
    // The second call comes while the first play is still running and must replace its pending
    // end, not add another.
    b->Play(E_EasyPollType::BoxOpen);
    engine.RunFrames(120);
    auto* pool = mgr->Find(E_EasyPollType::BoxOpen);
    // A node stacked twice could be handed to two takers at once.
    EXPECT_EQ(std::count(pool->stack.begin(), pool->stack.end(), Handle<Node>(fx)), 1);
    EXPECT_FALSE(fx->ActiveSelf());

    BhvParticle* d = MakeEffect(nullptr, E_ParticleType::Destroy, 0);
    Handle<Node> h(d->GetNode());
    // Two calls within one frame; the node must go once, without an error being logged.
    d->Play("");
    d->Play("");
    engine.RunFrames(70);
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ParticleTest, CtrlReturnsItsNodeToTheEnclosingPool) {
    Node* poolNode = Node::Create("pool");
    poolNode->SetActive(false);
    Node* tmpl = Node::Create("fx", poolNode);
    ParticleSystem* ps = AddBurst(tmpl, ParticleValue::Of(0.5f));
    // Set against the component on purpose: a looping system would not stop by itself, so the
    // component has to turn looping off and ask for the stop callback.
    ps->main.looping = true;
    ps->main.playOnAwake = true;
    tmpl->AddComponent<BhvParticlesCtrl>();
    auto* pool = poolNode->AddComponent<BhvEasyPool>();
    pool->initCacheSize = 0;
    poolNode->SetActive(true);

    Node* fx = pool->Get();
    auto* copy = fx->GetComponent<ParticleSystem>();
    EXPECT_FALSE(copy->main.looping);
    EXPECT_EQ(copy->main.stopAction, ParticleStopAction::Callback);
    engine.RunFrames(20);
    EXPECT_TRUE(fx->ActiveSelf());
    // 60 frames make 1 s, beyond the 0.7 s the effect needs.
    engine.RunFrames(40);  // 0.2 s of bursts and 0.5 s of life
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(pool->stack.size(), 1u);
}

TEST_F(ParticleTest, CtrlOutsideAnyPoolLogsItsNameAndStays) {
    LogCapture log;
    Node* n = Node::Create("lonely");
    AddBurst(n, ParticleValue::Of(0.2f))->main.playOnAwake = true;
    n->AddComponent<BhvParticlesCtrl>();
    engine.RunFrames(60);
    // The message says that particles are recycled automatically only inside a pool node, with the
    // node's name appended.
    EXPECT_TRUE(log.Contains("粒子位于对象池节点内，才能自动回收lonely"));
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_TRUE(n->GetComponent<ParticleSystem>()->IsStopped());
}

TEST_F(ParticleTest, CallbackDestroysTheNodeWhenItsSystemStops) {
    Node* n = Node::Create("burst");
    ParticleSystem* ps = AddBurst(n, ParticleValue::Of(0.3f));
    ps->main.playOnAwake = true;
    n->AddComponent<particalEffectCallBack>();
    Handle<Node> h(n);
    // 12 frames are 0.2 s, so particles are still alive and the node must be too.
    engine.RunFrames(12);  // the burst lives 0.3 s
    EXPECT_TRUE(h);
    EXPECT_EQ(ps->main.stopAction, ParticleStopAction::Callback);
    engine.RunFrames(30);
    EXPECT_FALSE(h);

    // Watching a system on another node works as well.
    Node* source = Node::Create("source");
    ParticleSystem* other = AddBurst(source, ParticleValue::Of(0.3f));
    Node* watcher = Node::Create("watcher");
    // Naming a system explicitly makes the component watch that one, though its own node has none.
    watcher->AddComponent<particalEffectCallBack>()->ps = other;
    Handle<Node> w(watcher);
    // A frame passes before Play so that the watcher has taken up the system it was given.
    engine.RunFrames(1);
    other->Play();
    engine.RunFrames(50);
    // The node that goes is the one carrying the component, not the one whose system stopped.
    EXPECT_FALSE(w);
    EXPECT_TRUE(source->ActiveSelf());
}

}  // namespace
