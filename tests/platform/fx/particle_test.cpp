/*
 * Runs particle systems through simulated time and checks how many particles live, where they are
 * and when a play ends. Most tests start from the fixture's Burst helper, change a setting or two,
 * let time pass and then count. The end of a play has two parts that the tests keep apart:
 * emission stops first, and the play is over when the last particle has died. The chosen times
 * therefore sit between or after those two moments, with a margin for the frame length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/fx/particles/particle_system.h"

using namespace reef;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    // A non-looping one-burst system that does not move its particles.
    ParticleSystem* Burst(Node* n, int count, float lifetime, float duration = 1) {
        // Speed and rate are set to zero so that the burst is the sole source of particles and
        // they stay where they start. Callers change the returned system before the first frame
        // runs, which is when the settings begin to count.
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->main.looping = false;
        ps->main.duration = duration;
        ps->main.startLifetime = ParticleValue::Of(lifetime);
        ps->main.startSpeed = ParticleValue::Of(0);
        ps->emission.rateOverTime = ParticleValue::Of(0);
        ps->emission.bursts = {{0, count}};
        return ps;
    }
    void Seconds(double s) { engine.RunSeconds(s); }
    Engine engine;
};

TEST_F(ParticleTest, BurstsEmitTheirCountsAtTheirTimesUpToThePoolSize) {
    struct Case {
        const char* what;
        std::vector<ParticleBurst> bursts;
        int maxParticles;
        double after;
        int expected;
    };
    const Case cases[] = {
        {"a burst at 0 shows on the first frame", {{0, 15}}, 200, 1 / 60.0, 15},
        {"a later burst waits for its time", {{0, 15}, {0.5f, 5}}, 200, 0.45, 15},
        {"both bursts once past the second", {{0, 15}, {0.5f, 5}}, 200, 0.55, 20},
        {"the pool caps what is emitted", {{0, 15}, {0.5f, 15}}, 20, 0.6, 20},
        {"a burst after the cycle never fires", {{0, 4}, {1.5f, 9}}, 200, 1.2, 4},
    };
    for (const Case& c : cases) {
        Node* n = Node::Create("fx");
        // The empty burst is a placeholder that the next line replaces. A lifetime of 10 s keeps
        // early particles alive, so the count is the sum of what was emitted: 15 + 5 = 20 once 0.5
        // s has passed. With a pool of 20, the second burst of 15 finds room for 5.
        auto* ps = Burst(n, 0, 10);
        ps->emission.bursts = c.bursts;
        ps->main.maxParticles = c.maxParticles;
        Seconds(c.after);
        EXPECT_EQ(ps->ParticleCount(), c.expected) << c.what;
        // Each case needs its own node, and the finished one must go so that it does not keep
        // running during the next.
        Node::DestroyImmediate(n);
    }
}

TEST_F(ParticleTest, RateOverTimeEmitsSteadilyAndLoopingRepeatsBursts) {
    Node* a = Node::Create("rate");
    auto* rate = Burst(a, 0, 10);
    rate->emission.rateOverTime = ParticleValue::Of(60);
    rate->main.maxParticles = 1000;
    Node* b = Node::Create("loop");
    auto* loop = Burst(b, 3, 10, 0.5f);
    loop->main.looping = true;
    Node* c = Node::Create("once");
    auto* once = Burst(c, 3, 10, 0.5f);
    Seconds(0.5);
    // 60 per second for 0.5 s gives 30; the margin of one allows for rounding at the frame edges.
    EXPECT_NEAR(rate->ParticleCount(), 30, 1);
    Seconds(1.45);  // 1.95 s: loop cycles started at 0, 0.5, 1.0, 1.5
    // Four cycles of 3 particles make 12, since none of them dies within its 10 s.
    EXPECT_EQ(loop->ParticleCount(), 12);
    EXPECT_TRUE(loop->IsEmitting());
    EXPECT_EQ(once->ParticleCount(), 3);
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_TRUE(once->IsPlaying()) << "a play lasts while its particles live";
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    Node* n = Node::Create("fx");
    auto* fixed = Burst(n, 10, 0.5f);
    Node* m = Node::Create("fx2");
    // Emission lasts just 0.1 s and the lifetimes are drawn per particle, so the burst thins out
    // over time instead of ending at once.
    auto* ranged = Burst(m, 50, 0, 0.1f);
    ranged->main.startLifetime = ParticleValue::Between(0.2f, 0.8f);
    Seconds(0.45);
    EXPECT_EQ(fixed->ParticleCount(), 10);
    // At 0.45 s the particles with short draws are gone and those with long draws remain. The
    // exact number depends on the random values, so the test asks for something strictly between
    // none and all.
    int mid = ranged->ParticleCount();
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 50);
    for (const Particle& p : ranged->Particles()) {
        EXPECT_GE(p.lifetime, 0.2f);
        EXPECT_LT(p.lifetime, 0.8f);
    }
    // The total is now 0.55 s, just past the fixed lifetime of 0.5 s.
    Seconds(0.1);
    EXPECT_EQ(fixed->ParticleCount(), 0);
    // At 0.85 s even the longest possible lifetime, just under 0.8 s, has run out.
    Seconds(0.3);
    EXPECT_EQ(ranged->ParticleCount(), 0);
    EXPECT_FALSE(ranged->IsAlive());
}

TEST_F(ParticleTest, StopNotificationFiresOnceWhenTheLastParticleDies) {
    Node* n = Node::Create("fx");
    // Emission ends at 0.2 s and the particles die at 0.5 s. The checks at 0.4 s and 0.6 s fall on
    // either side of the moment when the notification is due.
    auto* ps = Burst(n, 5, 0.5f, 0.2f);
    int stops = 0;
    ps->onStopped.AddListener([&] { ++stops; });
    Seconds(0.4);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(stops, 0);
    Seconds(0.2);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(ps->IsStopped());
    // A further idle second shows that the notification is not repeated while the system stays
    // stopped.
    Seconds(1);
    EXPECT_EQ(stops, 1);

    ps->Play();
    // At 0.3 s the particles of the new play are still alive, so the next call meets a running
    // play and adds nothing to it.
    Seconds(0.3);
    ps->Play();  // still playing: no second play, no second notification
    Seconds(1);
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleTest, StopEndsEmissionAndClearEndsThePlayAtOnce) {
    Node* n = Node::Create("fx");
    auto* ps = Burst(n, 0, 0.5f);
    ps->main.looping = true;
    ps->emission.rateOverTime = ParticleValue::Of(100);
    int stops = 0;
    ps->onStopped.AddListener([&] { ++stops; });
    // About 30 particles exist by now, with ages spread from 0 to 0.3 s.
    Seconds(0.3);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "stopping leaves the particles to live out";
    int left = ps->ParticleCount();
    // At 0.6 s the particles born before 0.1 s have passed their 0.5 s and about two thirds are
    // left. The play is not over, so no notification has come.
    Seconds(0.3);
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_LT(ps->ParticleCount(), left);
    EXPECT_EQ(stops, 0);
    // The last particle was born near 0.3 s and dies near 0.8 s; at 0.85 s the system is empty and
    // the play ends.
    Seconds(0.25);
    EXPECT_EQ(stops, 1);

    ps->Play();
    Seconds(0.2);
    // With clearing asked for, the count drops to zero inside the call, without waiting for a
    // frame. The notification is checked after one more step.
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    engine.Step(1 / 60.0);
    EXPECT_EQ(stops, 2);
}

// Being both a component and a stop handler lets it sit on the node beside the system and be
// called there.
class StopRecorder : public Component, public ParticleStopHandler {
    REEF_COMPONENT(StopRecorder)
public:
    int calls = 0;
    void OnParticleSystemStopped() override { ++calls; }
};

TEST_F(ParticleTest, StopActionsEndTheNodeAsSet) {
    struct Case {
        ParticleStopAction action;
        bool alive, active;
        int callbacks;
    };
    const Case cases[] = {
        {ParticleStopAction::None, true, true, 0},
        {ParticleStopAction::Disable, true, false, 0},
        {ParticleStopAction::Destroy, false, false, 0},
        {ParticleStopAction::Callback, true, true, 1},
    };
    for (const Case& c : cases) {
        Node* n = Node::Create("fx");
        auto* ps = Burst(n, 3, 0.2f, 0.1f);
        ps->main.stopAction = c.action;
        // The recorder is present in every case, so the zeros in the table show that the other
        // actions do not call it.
        auto* rec = n->AddComponent<StopRecorder>();
        // The Destroy action frees the node, so its fate is read through a handle and not through
        // n.
        Handle<Node> h(n);
        // The particles are gone at about 0.2 s, which leaves time for the action to be carried
        // out.
        Seconds(0.5);
        ASSERT_EQ(h.IsAlive(), c.alive) << static_cast<int>(c.action);
        // After Destroy, n and rec point at dead objects and must not be touched again.
        if (!c.alive) continue;
        EXPECT_EQ(n->ActiveSelf(), c.active) << static_cast<int>(c.action);
        EXPECT_EQ(rec->calls, c.callbacks) << static_cast<int>(c.action);
        Node::DestroyImmediate(n);
    }
}

TEST_F(ParticleTest, ReactivatedNodesPlayAgainOnAwakeAndDeactivationClears) {
    Node* n = Node::Create("fx");
    auto* ps = Burst(n, 4, 5);
    int stops = 0;
    ps->onStopped.AddListener([&] { ++stops; });
    Seconds(0.1);
    EXPECT_EQ(ps->ParticleCount(), 4);
    n->SetActive(false);
    // Deactivation clears the particles inside the SetActive call; no frame runs in between.
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    n->SetActive(true);
    Seconds(0.1);
    // The count is 4 and not 8: the earlier particles did not come back, and the burst fired anew.
    EXPECT_EQ(ps->ParticleCount(), 4);
    EXPECT_EQ(stops, 0) << "a silent end when the node goes away";

    // Without playOnAwake the same off and on leaves the system stopped.
    ps->main.playOnAwake = false;
    n->SetActive(false);
    n->SetActive(true);
    Seconds(0.1);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, PlayingAParentPlaysItsChildSystems) {
    Node* root = Node::Create("fx");
    auto* parent = Burst(root, 2, 1);
    parent->main.playOnAwake = false;
    Node* kid = Node::Create("spark", root);
    auto* child = Burst(kid, 3, 1);
    child->main.playOnAwake = false;
    Seconds(0.1);
    EXPECT_FALSE(root->GetComponent<ParticleSystem>()->IsAlive());
    // Neither system starts by itself, so the child's three particles can only come from this call
    // on the parent. The clearing stop below reaches the child in the same way.
    parent->Play();
    Seconds(0.1);
    EXPECT_EQ(child->ParticleCount(), 3);
    parent->Stop(true, true);
    EXPECT_EQ(child->ParticleCount(), 0);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto make = [](uint32_t seed) {
        Node* n = Node::Create("fx");
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->main.randomSeed = seed;
        // A range of speeds and a circle to start from give the seed something to decide; with
        // fixed values, different seeds could look alike.
        ps->main.startSpeed = ParticleValue::Between(50, 150);
        ps->shape.shape = EmitterShape::Circle;
        ps->shape.radius = 20;
        ps->emission.bursts = {{0, 20}};
        return ps;
    };
    auto* a = make(7);
    auto* b = make(7);
    auto* c = make(8);
    Seconds(0.3);
    ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
    // One differing position is enough, since two seeds need not differ for each particle.
    bool differs = false;
    for (int i = 0; i < a->ParticleCount(); ++i) {
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
        differs |= !(a->Particles()[i].position == c->Particles()[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheNode) {
    Node* local = Node::Create("local");
    local->SetLocalPosition({100, 0});
    auto* lp = Burst(local, 1, 5);
    Node* world = Node::Create("world");
    world->SetLocalPosition({100, 0});
    auto* wp = Burst(world, 1, 5);
    wp->main.simulationSpace = SimulationSpace::World;
    // The particle has to exist before the nodes move, or both would start at the new place.
    engine.Step(1 / 60.0);
    local->SetLocalPosition({300, 0});
    world->SetLocalPosition({300, 0});
    engine.Step(1 / 60.0);
    // Local positions are relative to the node, so they read (0, 0) and the particle moves along
    // with it. World positions keep the 100 where the particle was born, even though the node is
    // now at 300.
    EXPECT_EQ(lp->Particles()[0].position, Vec2(0, 0));
    EXPECT_EQ(wp->Particles()[0].position, Vec2(100, 0));
}

TEST_F(ParticleTest, MotionColourAndSizeFollowTheirSettings) {
    Node* n = Node::Create("fx");
    auto* ps = Burst(n, 40, 1);
    ps->main.gravity = {0, -100};
    ps->main.startSpeed = ParticleValue::Of(50);
    ps->main.startColor = Color(1, 0.5f, 0, 1);
    ps->shape.shape = EmitterShape::Cone;
    ps->shape.angle = 20;
    ps->shape.direction = 90;
    ps->overLifetime.angularVelocity = ParticleValue::Of(90);
    // Both keyed settings run over the particle's life from 0 to 1. With a lifetime of 1 s, age in
    // seconds and position on the curve are the same number.
    ps->overLifetime.color.keys = {{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps->overLifetime.size.keys = {{0, 1}, {1, 0}};
    engine.Step(1 / 60.0);
    for (const Particle& p : ps->Particles()) {
        float angle = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;
        EXPECT_NEAR(angle, 90, 20.01) << "within the cone";
    }
    // The step already taken is subtracted so that the total is 0.5 s, half of the lifetime.
    Seconds(0.5 - 1 / 60.0);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
    // The colour over life multiplies the start colour: green stays at 0.5 because both keys are
    // white, while alpha fades from 1 to 0.5.
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    // The size curve is at one half here, so 16 stands for a full start size of 32, which Burst
    // leaves at its default.
    EXPECT_NEAR(p.size, 16, 0.6f);
    // 90° per second for half a second.
    EXPECT_NEAR(p.rotation, 45, 1.6f);
    for (const Particle& q : ps->Particles()) {
        // Gravity pulls straight down: x keeps its start, y loses 100 per second.
        float vyStart = std::sqrt(50 * 50 - q.velocity.x * q.velocity.x);
        // The cone points up, so the positive root is the right one. A particle fired straight up
        // starts at 50 and is at 0 after 0.5 s.
        EXPECT_NEAR(q.velocity.y, vyStart - 100 * q.age, 0.05f);
    }
}

TEST_F(ParticleTest, UnscaledSystemsIgnoreTheTimeScale) {
    Node* n = Node::Create("fx");
    auto* scaled = Burst(n, 1, 0.5f);
    Node* m = Node::Create("fx2");
    auto* unscaled = Burst(m, 1, 0.5f);
    unscaled->main.useUnscaledTime = true;
    // In 0.7 s the scaled system ages 0.35 s and keeps its particle, while the unscaled one passes
    // 0.5 s and loses it.
    engine.SetTimeScale(0.5f);
    Seconds(0.7);
    EXPECT_EQ(scaled->ParticleCount(), 1);
    EXPECT_EQ(unscaled->ParticleCount(), 0);
}

TEST_F(ParticleTest, CopiesTakeTheSettingsAndStartStopped) {
    Node* tmpl = Node::Create("fx");
    auto* ps = Burst(tmpl, 6, 2);
    ps->main.playOnAwake = false;
    // The template is playing when it is copied, so an empty, stopped copy shows that the running
    // state is left behind.
    ps->Play();
    Seconds(0.1);
    ASSERT_EQ(ps->ParticleCount(), 6);
    Node* copy = Node::Instantiate(*tmpl);
    auto* cp = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(cp->ParticleCount(), 0);
    EXPECT_FALSE(cp->IsPlaying());
    cp->Play();
    Seconds(0.1);
    EXPECT_EQ(cp->ParticleCount(), 6);
}

TEST_F(ParticleTest, ValuesCurvesAndGradientsEvaluateLinearly) {
    ParticleCurve curve{{{0, 0}, {0.5f, 10}, {1, 0}}};
    // Before the first key and after the last one the curve holds the end value.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    // A curve without keys gives 1, which leaves a value unchanged when multiplied by it.
    EXPECT_FLOAT_EQ(ParticleCurve{}.Evaluate(0.3f), 1);
    ParticleGradient g{{{0, Color(0, 0, 0, 1)}, {1, Color(1, 1, 1, 0)}}};
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The second argument picks the place within the range: halfway between 2 and 4 is 3.
    EXPECT_FLOAT_EQ(ParticleValue::Between(2, 4).Evaluate(0, 0.5f), 3);
    // The curve gives 10 at 0.5 and the factor 2 makes it 20; the 0.9 has no effect on a value
    // taken from a curve.
    EXPECT_FLOAT_EQ(ParticleValue::FromCurve(curve, 2).Evaluate(0.5f, 0.9f), 20);
}

}  // namespace
