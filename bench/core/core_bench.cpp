// Frame step of a 2,000-node scene with 4,000 components, and copying a 50-node template.
#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"
#include "platform/core/engine.h"

using namespace reef;

namespace {

// Turns its node a little every update, which gives the step a transform read and write per node:
// with speed 30, z grows by 30 * 0.016 = 0.48 a frame.
struct Spinner : Component {
    REEF_COMPONENT(Spinner)
public:
    float speed = 30;
    void OnUpdate() override {
        Node* n = GetNode();
        Vec3 e = n->LocalEuler();
        e.z += speed * 0.016f;
        n->SetLocalEuler(e);
    }
};

struct Follower : Component {
    REEF_COMPONENT(Follower)
public:
    Handle<Node> target;
    float sum = 0;
    void OnLateUpdate() override {
        if (target) sum += target->LocalPosition().x;
    }
    void DeclareRefs(RefVisitor& v) override { v(target); }
};

void BuildScene(int nodes) {
    Node* root = Node::Create("root");
    Node* parent = root;
    for (int i = 0; i < nodes - 1; ++i) {
        // Every tenth node hangs off the root and is the parent of the next nine. The target is
        // set before parent moves on, so node 10 follows node 0, not itself.
        Node* n = Node::Create("n", (i % 10 == 0) ? root : parent);
        n->AddComponent<Spinner>();
        n->AddComponent<Follower>()->target = parent;
        if (i % 10 == 0) parent = n;
    }
}

void BM_FrameStep(benchmark::State& state) {
    Engine engine;
    BuildScene(2000);
    // Run before the baseline is read, so first-frame work stays out of allocs_per_frame.
    engine.RunFrames(3);  // starts run, lists settle
    long before = bench::Allocations();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
    // The root carries no components: 1,999 nodes with two each make 3,998.
    state.counters["components"] = 4000 - 2;
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_CopyTemplate50(benchmark::State& state) {
    Engine engine;
    Node* tmpl = Node::Create("cell");
    tmpl->SetActive(false);
    Node* prev = tmpl;
    for (int i = 0; i < 49; ++i) {
        // Chains of seven under the template: parts 0, 7, 14 start one. Each target is the part
        // before, so it lies inside the copied tree.
        Node* n = Node::Create("part", i % 7 == 0 ? tmpl : prev);
        n->AddComponent<Follower>()->target = prev;
        prev = n;
    }
    Node* holder = Node::Create("holder");
    for (auto _ : state) {
        Node* copy = Node::Instantiate(*tmpl, holder);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy is untimed, and keeps holder from growing between iterations.
        state.PauseTiming();
        Node::DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyTemplate50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
