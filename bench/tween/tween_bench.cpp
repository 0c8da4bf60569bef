// Frame cost of 10,000 running tweens: generic float tweens side by side with tweeny doing
// the same work, node moves (local and world), and a churn of tweens made and killed each
// frame. Every figure is the median time of one frame over many frames, with the heap
// allocations counted over those frames (the goal is none).
#include <benchmark/benchmark.h>
#include <tweeny.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_service.h"
#include "platform/tween/tweens.h"

using namespace reef;

namespace {

constexpr int kTweens = 10000;
// Both measuring functions run these frames untimed and uncounted first, so one-off growth does
// not show in the figures.
constexpr int kWarmFrames = 50;
constexpr int kFrames = 2000;
constexpr float kDt = 1.0f / 60.0f;

struct Figure {
    double medianUs = 0;
    double allocsPerFrame = 0;
};

// Median microseconds of `frame()` over kFrames calls, after a warm-up.
Figure Measure(const std::function<void()>& frame) {
    for (int i = 0; i < kWarmFrames; ++i) frame();
    // Sized before the allocation count is read, so storing a sample neither allocates nor adds to
    // the result.
    std::vector<double> us(kFrames);
    long before = bench::Allocations();
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        auto t1 = std::chrono::steady_clock::now();
        us[i] = std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    long allocs = bench::Allocations() - before;
    // Puts just the middle sample in its sorted place, which is cheaper than a full sort. With
    // 2000 samples that is index 1000, the upper of the two middle ones; a few slow frames hardly
    // move it.
    std::nth_element(us.begin(), us.begin() + kFrames / 2, us.end());
    return {us[kFrames / 2], static_cast<double>(allocs) / kFrames};
}

// Medians of two frame functions measured in alternation, so that both see the same load
// on the machine.
std::pair<Figure, Figure> MeasurePair(const std::function<void()>& a,
                                      const std::function<void()>& b) {
    for (int i = 0; i < kWarmFrames; ++i) a(), b();
    std::vector<double> ua(kFrames), ub(kFrames);
    long allocsA = 0, allocsB = 0;
    for (int i = 0; i < kFrames; ++i) {
        // The counter is read before a, between the two and after b, so each function is charged
        // with its own allocations. The time t1 both ends a and starts b.
        long n0 = bench::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        a();
        auto t1 = std::chrono::steady_clock::now();
        long n1 = bench::Allocations();
        b();
        auto t2 = std::chrono::steady_clock::now();
        allocsA += n1 - n0;
        allocsB += bench::Allocations() - n1;
        ua[i] = std::chrono::duration<double, std::micro>(t1 - t0).count();
        ub[i] = std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    // Reorders the samples in place, so their frame order is lost afterwards.
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    return {{median(ua), static_cast<double>(allocsA) / kFrames},
            {median(ub), static_cast<double>(allocsB) / kFrames}};
}

// Our generic float tweens, long enough to run through the whole measurement.
void MakeFloatTweens(std::vector<float>& values) {
    // The vector gets its full size first because the tweens below keep raw pointers to its
    // elements. It must not be resized while they run.
    values.assign(kTweens, 0);
    for (float& v : values) {
        float* p = &v;
        // 1000 seconds is about 60,000 frames of kDt, while a measurement with its warm-up takes
        // 2050, so none of these finishes midway.
        tween::ValueTo([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1000)
            .WithEase(Ease::Linear);
    }
}

std::vector<tweeny::tween<float>> MakeTweenyTweens() {
    std::vector<tweeny::tween<float>> ts;
    ts.reserve(kTweens);
    // At 16 per step the duration of 1,000,000 lasts 62,500 steps, so these too stay running for
    // all 2050 frames.
    for (int i = 0; i < kTweens; ++i) ts.push_back(tweeny::from(0.f).to(1.f).during(1000000));
    return ts;
}

void StepTweeny(std::vector<tweeny::tween<float>>& ts, std::vector<float>& values) {
    // The integer argument makes tweeny advance by time, here about one 60 Hz frame in
    // milliseconds; a float would be taken as a progress fraction. The values vector must be at
    // least as long as ts.
    for (size_t i = 0; i < ts.size(); ++i) values[i] = ts[i].step(16);
}

std::vector<Node*> MakeNodes(bool nested) {
    Node* parent = nested ? Node::Create("parent") : nullptr;
    // The offset makes world and local targets differ: the world target (500, 900, 0) used by the
    // callers is (490, 880, 0) relative to this parent.
    if (parent) parent->SetPosition({10, 20, 0});
    std::vector<Node*> nodes;
    nodes.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) nodes.push_back(Node::Create("n", parent));
    return nodes;
}

// Ours (service update) and tweeny's step over the same 10,000 floats, in alternation.
std::pair<Figure, Figure> FloatTweensSideBySide() {
    Engine engine;
    std::vector<float> ours, theirs(kTweens);
    MakeFloatTweens(ours);
    auto ts = MakeTweenyTweens();
    TweenService& s = TweenService::Current();
    // Calls the service directly, without the rest of the engine's frame, so that tweeny is
    // compared with the tween work alone.
    auto figures = MeasurePair([&] { s.Update(kDt, kDt); }, [&] { StepTweeny(ts, theirs); });
    // Makes the results count as used, so the compiler cannot drop the work that wrote them.
    benchmark::DoNotOptimize(ours.data());
    benchmark::DoNotOptimize(theirs.data());
    return figures;
}

Figure FloatTweensThroughEngine() {
    Engine engine;
    std::vector<float> values;
    MakeFloatTweens(values);
    // The same tweens as in the side-by-side run, but through a whole engine step; the gap between
    // the two figures is what the rest of the frame costs.
    Figure f = Measure([&] { engine.Step(kDt); });
    benchmark::DoNotOptimize(values.data());
    return f;
}

Figure NodeMoves(bool world) {
    Engine engine;
    // The flag selects both the parent and the kind of tween: world moves run under the offset
    // parent, local moves on root nodes.
    auto nodes = MakeNodes(world);
    for (Node* n : nodes) {
        if (world)
            tween::MoveTo(n, {500, 900, 0}, 1000).WithEase(Ease::OutQuad);
        else
            tween::MoveLocalTo(n, {500, 900, 0}, 1000).WithEase(Ease::OutQuad);
    }
    TweenService& s = TweenService::Current();
    return Measure([&] { s.Update(kDt, kDt); });
}

// 10,000 tweens running while 100 finish and 100 new ones start every frame.
Figure Churn() {
    Engine engine;
    auto nodes = MakeNodes(false);
    int next = 0;
    // Nodes with the same i % 100 share a duration: remainder 0 gives 0.5 seconds, 1 gives 1.495
    // and 99 about 99.
    for (int i = 0; i < kTweens; ++i)
        tween::MoveLocalXTo(nodes[i], 100, 0.5f + 99.5f * (i % 100) / 100.0f).WhenCompleted([] {});
    TweenService& s = TweenService::Current();
    return Measure([&] {
        for (int i = 0; i < 100; ++i) {
            // Takes the nodes in turn, 100 a frame, so a node comes round again after 100 frames.
            // Its 0.1 second scale tween has ended long before, after about 6 frames, so scale
            // tweens do not pile up on one node.
            Node* n = nodes[next++ % kTweens];
            // The callback resets the scale, so the next round again has a change from 1 to 1.5 to
            // make. It captures n by value because the loop variable is gone when it runs.
            tween::ScaleTo(n, 1.5f, 0.1f).WhenCompleted([n] { n->SetLocalScale(Vec3::One()); });
        }
        s.Update(kDt, kDt);
    });
}

void PrintSideBySide() {
    // Each measurement builds its own Engine and drops it on return, so no tweens carry over from
    // one row to the next.
    auto [ours, tweeny] = FloatTweensSideBySide();
    Figure oursEngine = FloatTweensThroughEngine();
    Figure local = NodeMoves(false);
    Figure world = NodeMoves(true);
    std::printf("10,000 tweens, median time per frame over %d frames\n", kFrames);
    std::printf("  %-44s %9s %14s\n", "", "us/frame", "allocs/frame");
    auto row = [](const char* name, const Figure& f) {
        std::printf("  %-44s %9.1f %14.2f\n", name, f.medianUs, f.allocsPerFrame);
    };
    row("float value tweens, reef (service update)", ours);
    row("float value tweens, reef (whole engine frame)", oursEngine);
    row("float value tweens, tweeny step", tweeny);
    // With tweeny at 300 us and reef at 200 us this prints 1.50.
    std::printf("  ratio tweeny / reef: %.2f (above 1: reef is faster)\n",
                tweeny.medianUs / ours.medianUs);
    row("node local moves, reef", local);
    row("node world moves under a parent, reef", world);
    row("node moves, 100 made and 100 finished a frame", Churn());
    // Pushes the table out before Google Benchmark starts writing its own output.
    std::fflush(stdout);
}

// ---------------------------------------------------------------- Google Benchmark forms

void BM_FloatTweensReef(benchmark::State& state) {
    Engine engine;
    std::vector<float> values;
    MakeFloatTweens(values);
    TweenService& s = TweenService::Current();
    // There is no warm-up here, so allocations made by the first updates are included and spread
    // over the iterations.
    long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        s.Update(kDt, kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / frames;
}
BENCHMARK(BM_FloatTweensReef)->Unit(benchmark::kMicrosecond);

void BM_FloatTweensTweeny(benchmark::State& state) {
    std::vector<float> values(kTweens);
    auto ts = MakeTweenyTweens();
    long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        StepTweeny(ts, values);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / frames;
}
BENCHMARK(BM_FloatTweensTweeny)->Unit(benchmark::kMicrosecond);

void BM_NodeMoves(benchmark::State& state) {
    Engine engine;
    auto nodes = MakeNodes(state.range(0) != 0);
    // Google Benchmark chooses the iteration count, so kFrames sets no limit here. At 1e6 seconds,
    // or 60 million frames, the moves outlast the run.
    for (Node* n : nodes)
        if (state.range(0))
            tween::MoveTo(n, {500, 900, 0}, 1e6f);
        else
            tween::MoveLocalTo(n, {500, 900, 0}, 1e6f);
    TweenService& s = TweenService::Current();
    long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        s.Update(kDt, kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / frames;
}
// Registers two cases: world:0 for local moves of root nodes and world:1 for world moves under a
// parent.
BENCHMARK(BM_NodeMoves)->Arg(0)->Arg(1)->ArgName("world")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Runs before the flags are read, so the table is printed whatever filter is given, and even
    // when an unknown argument then ends the program with 1.
    PrintSideBySide();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
