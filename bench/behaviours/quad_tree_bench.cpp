// One frame of 10,000 moving points: every point moves, then 1,000 circle queries (radius
// 25 in a 1,000 × 1,000 field) count the points truly inside. The quadtree is cleared and
// refilled each frame and its candidates filtered by distance; the brute force scans every
// point for every query. Arguments: queries per frame, bodies per node, the pool's cap (the
// default 1,024 nodes is fewer than a 10,000-point tree holds, so the surplus is made anew
// every frame). Run with --benchmark_repetitions=9 for medians.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "behaviours/quad_tree.h"
#include "common/alloc_counter.h"

using namespace BrinUtils;
using reef::Vec2;

namespace {

constexpr int kPoints = 10000;
constexpr int kMaxQueries = 10000;
constexpr float kField = 1000;
constexpr float kRadius = 25;

struct Mover final : IQuadTreeBody {
    Vec2 p, v;
    Vec2 Position() const override { return p; }
};

struct World {
    std::vector<Mover> movers;
    std::vector<Vec2> queries;
    World() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(0, kField), speed(-60, 60);
        movers.resize(kPoints);
        for (Mover& m : movers) {
            m.p = {at(rng), at(rng)};
            m.v = {speed(rng), speed(rng)};
        }
        for (int i = 0; i < kMaxQueries; ++i) queries.push_back({at(rng), at(rng)});
    }
    // Moves every point by one 60 Hz frame, bouncing off the field's edges.
    void Move() {
        const float dt = 1.0f / 60.0f;
        for (Mover& m : movers) {
            m.p += m.v * dt;
            if (m.p.x < 0 || m.p.x > kField) m.v.x = -m.v.x;
            if (m.p.y < 0 || m.p.y > kField) m.v.y = -m.v.y;
        }
    }
};

bool Inside(Vec2 a, Vec2 c) {
    Vec2 d = a - c;
    return d.Dot(d) <= kRadius * kRadius;
}

void BM_QuadTreeFrame(benchmark::State& state) {
    World w;
    QuadTreePool::SetMaxPoolCount(static_cast<int>(state.range(2)));
    QuadTree tree({0, 0, kField, kField}, static_cast<int>(state.range(1)),
                  QuadTreePool::kDefaultMaxLevel);
    long found = 0, candidates = 0, frames = 0, allocsBefore = 0;
    for (auto _ : state) {
        w.Move();
        tree.Clear();
        for (Mover& m : w.movers) tree.AddBody(&m);
        for (int i = 0; i < state.range(0); ++i) {
            Vec2 q = w.queries[i];
            const auto& near = tree.GetBodies(q, kRadius);
            candidates += static_cast<long>(near.size());
            for (const IQuadTreeBody* b : near) found += Inside(b->Position(), q);
        }
        if (++frames == 3) allocsBefore = bench::Allocations();  // pool and lists warm
    }
    benchmark::DoNotOptimize(found);
    state.counters["found_per_frame"] = static_cast<double>(found) / static_cast<double>(frames);
    state.counters["candidates_per_frame"] = static_cast<double>(candidates) / static_cast<double>(frames);
    if (frames > 3)
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::Allocations() - allocsBefore) / static_cast<double>(frames - 3);
    QuadTreePool::SetMaxPoolCount(QuadTreePool::kMaxPoolCount);
}
BENCHMARK(BM_QuadTreeFrame)
    ->ArgNames({"queries", "perNode", "poolCap"})
    ->Args({100, 6, 1024})->Args({1000, 6, 1024})->Args({10000, 6, 1024})
    ->Args({100, 6, 8192})->Args({1000, 6, 8192})->Args({10000, 6, 8192})
    ->Args({1000, 16, 1024})->Unit(benchmark::kMicrosecond);

void BM_BruteForceFrame(benchmark::State& state) {
    World w;
    long found = 0, frames = 0;
    for (auto _ : state) {
        w.Move();
        for (int i = 0; i < state.range(0); ++i)
            for (const Mover& m : w.movers) found += Inside(m.p, w.queries[i]);
        ++frames;
    }
    benchmark::DoNotOptimize(found);
    state.counters["found_per_frame"] = static_cast<double>(found) / static_cast<double>(frames);
}
BENCHMARK(BM_BruteForceFrame)->ArgNames({"queries"})->Args({100})->Args({1000})->Args({10000})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
