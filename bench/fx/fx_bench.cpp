// Frame step of the pool's effects: 50 moving triggers, 3 particle systems of about 200
// live particles each, and 8 swimming skeletal figures; with allocation counts.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/fx/physics2d/trigger_collider.h"
#include "platform/fx/physics2d/trigger_world.h"
#include "platform/fx/skeleton/armature_display.h"

using namespace reef;

namespace {

// Swims in a circle so that contacts keep starting and ending.
struct Swimmer : Component {
    REEF_COMPONENT(Swimmer)
public:
    // The phase is an angle in radians, and the radius and centre use the units of the node's
    // local position.
    float phase = 0, radius = 200;
    Vec2 centre;
    long contacts = 0;
    void OnUpdate() override {
        // The angle grows by a fixed amount per update, whatever the frame time, so the path
        // depends on the number of frames alone. A full circle takes about 209 updates (6.283 /
        // 0.03).
        phase += 0.03f;
        GetNode()->SetLocalPosition(
            {centre.x + radius * std::cos(phase), centre.y + radius * std::sin(phase)});
    }
    void OnTriggerContact(Node&) override { ++contacts; }
};

void BuildTriggers(int count) {
    for (int i = 0; i < count; ++i) {
        Node* n = Node::Create("fish");
        n->SetTag(i % 5 == 0 ? "Finish" : "fish");
        auto* s = n->AddComponent<Swimmer>();
        // Ten columns 100 apart and rows 300 apart: i = 23 gives (300, 600). The integer division
        // picks the row and must happen before the cast.
        s->centre = {static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 300};
        // Each index starts one radian further on, so neighbours do not move in step and their
        // distances keep changing. Swimmers 1 and 5, for example, swing between about 36 and 764
        // apart, and two circles of radius 40 touch at 80.
        s->phase = static_cast<float>(i);
        // Odd indices get circles and even ones boxes. Since every fifth index alternates between
        // odd and even, both shapes also occur with the "Finish" tag.
        if (i % 2) {
            n->AddComponent<CircleTrigger2D>()->radius = 40;
        } else {
            n->AddComponent<BoxTrigger2D>()->size = {90, 60};
        }
    }
}

void BuildParticles(int systems) {
    for (int i = 0; i < systems; ++i) {
        Node* n = Node::Create("fx");
        n->SetLocalPosition({300.f * i, 500});
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 200;
        ps->main.startLifetime = ParticleValue::Between(0.8f, 1.2f);
        ps->main.startSpeed = ParticleValue::Between(50, 150);
        ps->main.gravity = {0, -200};
        // The first system simulates in world space and the others in local space, so a run with
        // several systems pays for both.
        ps->main.simulationSpace = i == 0 ? SimulationSpace::World : SimulationSpace::Local;
        // 200 a second times a mean life of 1 second keeps about 200 alive, which equals
        // maxParticles. Change the rate, lifetime and cap together to keep that load.
        ps->emission.rateOverTime = ParticleValue::Of(200);
        ps->emission.bursts = {{0, 50}};
        ps->overLifetime.color.keys = {
            {0, Color::White()}, {0.7f, Color(1, 0.9f, 0.3f)}, {1, Color::Clear()}};
        ps->overLifetime.size.keys = {{0, 0.5f}, {1, 1.5f}};
        ps->overLifetime.angularVelocity = ParticleValue::Between(-90, 90);
    }
}

// A four-bone figure with a looping animation on every bone.
std::shared_ptr<SkeletonData> MakeFish() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "bench";
    ArmatureData arm;
    arm.name = "Armature";
    arm.bones = {{"root", -1, {}}, {"body", 0, {}}, {"tail", 1, {-70, 0}}, {"fin", 1, {50, -10}}};
    // The second value is an index into arm.bones (2 tail, 1 body, 3 fin), so reordering the bones
    // means renumbering here and in the parent indices.
    arm.slots = {{"tail", 2, "tail", -20, 0, 0},
                 {"body", 1, "body", 20, 10, 0},
                 {"fin", 3, "fin", -10, 8, 0}};
    AnimationData run;
    run.name = "run";
    run.duration = 0.8f;
    run.playTimes = 0;
    for (int b = 0; b < 4; ++b) {
        BoneTimeline tl;
        tl.bone = b;
        // Nine keys 0.1 apart span 0 to 0.8, the whole duration. As 0.785 is about a quarter of
        // pi, key 2 peaks near 18 and key 8 is back near 0, so the loop closes without a jump.
        for (int k = 0; k <= 8; ++k)
            tl.channels[kChannelRotation].keys.push_back({k * 0.1f, 18 * std::sin(k * 0.785f)});
        run.bones.push_back(tl);
    }
    // push_back copies, so the animation has to be complete before this line, and the armature
    // before the next.
    arm.animations.push_back(run);
    data->armatures.push_back(arm);
    return data;
}

void MeasureFrames(benchmark::State& state, Engine& engine) {
    engine.RunFrames(120);  // particle counts reach their steady level, lists settle
    // Read after the warm-up, so that building the scene and the first growth of lists stay out of
    // the count.
    long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}

void BM_Triggers50(benchmark::State& state) {
    Engine engine;
    BuildTriggers(50);
    MeasureFrames(state, engine);
    state.counters["contacts"] = engine.Service<TriggerWorld>().ContactCount();
}
BENCHMARK(BM_Triggers50)->Unit(benchmark::kMicrosecond);

void BM_Particles3x200(benchmark::State& state) {
    Engine engine;
    BuildParticles(3);
    MeasureFrames(state, engine);
}
BENCHMARK(BM_Particles3x200)->Unit(benchmark::kMicrosecond);

void BM_PoolFrame(benchmark::State& state) {
    Engine engine;
    BuildTriggers(50);
    BuildParticles(3);
    auto fish = MakeFish();
    // The figures are all set up from the same SkeletonData, and the name passed to Play must
    // match the animation name in MakeFish.
    for (int i = 0; i < 8; ++i) {
        auto* a = Node::Create("Armature")->AddComponent<ArmatureDisplay>();
        a->Setup(fish, 0, nullptr);
        a->Play("run");
    }
    MeasureFrames(state, engine);
    int particles = 0;
    // Looking at root nodes is enough because BuildParticles creates its nodes without a parent.
    for (int i = 0; i < engine.ActiveScene()->RootCount(); ++i)
        if (auto* ps = engine.ActiveScene()->Root(i)->GetComponent<ParticleSystem>())
            particles += ps->ParticleCount();
    state.counters["particles"] = particles;
}
BENCHMARK(BM_PoolFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
