// The kit gallery's frames once warm: every tile looping its demonstration (emissions,
// retyped texts, page turns, folds …). Counts heap allocations per frame and how many
// frames allocate at all.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "common/alloc_counter.h"
#include "core_utils/my_random.h"
#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/services/resources.h"
#include "scenes/game_scenes.h"
#include "scenes/kit_gallery/kit_gallery.h"
#include "scenes/kit_gallery/kit_tiles.h"

using namespace reef;

namespace {

void BM_KitGalleryFrames(benchmark::State& state) {
    if (const char* dir = std::getenv("FM_CONTENT_DIR")) Resources::SetRoot(dir);
    BrinUtils::MyRandom::SetSeed(1);
    RegisterGameScenes();
    Engine engine;
    engine.LoadScene(kit_gallery::kSceneName);
    // Warm-up: a few minutes of game time, so pools, tween records and scratch texts have
    // grown to what the loops need.
    engine.RunSeconds(240);
    long allocs = 0, frames = 0, allocatingFrames = 0;
    for (auto _ : state) {
        const long before = bench::Allocations();
        engine.Step(1 / 60.0);
        const long used = bench::Allocations() - before;
        allocs += used;
        allocatingFrames += used > 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["frames_allocating"] =
        frames ? static_cast<double>(allocatingFrames) / frames : 0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_KitGalleryFrames)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// One tile alone (the others hidden): where the allocations of the whole come from.
void BM_KitGalleryOneTile(benchmark::State& state) {
    if (const char* dir = std::getenv("FM_CONTENT_DIR")) Resources::SetRoot(dir);
    BrinUtils::MyRandom::SetSeed(1);
    RegisterGameScenes();
    Engine engine;
    engine.LoadScene(kit_gallery::kSceneName);
    engine.Step(1 / 60.0);
    const int keep = static_cast<int>(state.range(0));
    Node* grid = engine.FindNode("//KitGallery");
    for (int i = 0; grid && i < grid->ChildCount(); ++i) grid->Child(i)->SetActive(i == keep);
    engine.RunSeconds(120);
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::Allocations();
        engine.Step(1 / 60.0);
        allocs += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.SetLabel(kit_gallery::AllTiles()[keep].name);
}

}  // namespace

// One BM_KitGalleryOneTile case per tile the gallery has.
int main(int argc, char** argv) {
    const int tiles = static_cast<int>(kit_gallery::AllTiles().size());
    benchmark::RegisterBenchmark("BM_KitGalleryOneTile", BM_KitGalleryOneTile)
        ->DenseRange(0, tiles - 1)
        ->Iterations(1200)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
