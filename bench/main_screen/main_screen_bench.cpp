// Frame cost of the real main screen with eight fish swimming in the pool (eight levels,
// leaping, lap displays, coins credited and saved), update plus offscreen drawing, with heap
// allocations counted per frame. The settings store is in memory.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "common/alloc_counter.h"
#include "common/render_rig.h"
#include "game_state/game_save.h"
#include "game_state/fish_item.h"
#include "main_screen/fish_poor_manager.h"
#include "main_screen/ui_game_main.h"
#include "window_framework/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/ttf_metrics.h"
#include "platform/services/settings.h"
#include "scenes/game_scenes.h"

using namespace reef;

namespace {

using Rig = bench::RenderRig;

// state.range(0): 1 draws each frame, 0 runs the update only.
void BM_MainScreenEightSwimmers(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Settings::OpenInMemory();
    Settings::SetInt("agree", 1);
    GameSave::Destroy();
    SaveData& d = GameSave::Data();
    d.levelNowList.assign(8, kCellInPool);
    d.fishInPoorList = {0, 4, 8, 12, 16, 21, 26, 31};
    d.cellNowNum = 8;
    d.unLockLevel = 31;
    GameSave::Save();
    GameSave::Destroy();
    RegisterGameScenes();
    Rig rig;
    Engine engine;
    engine.LoadScene("Game");
    // Warm up for a minute of play: every swimmer placed, every lap amount, leap and
    // effect seen at least once, the pools at their size.
    for (int i = 0; i < 60 * 60; ++i) {
        engine.Step(1 / 60.0);
        if (draw && i % 10 == 0) rig.canvas->DrawFrame(engine);
    }
    std::vector<double> ms;
    ms.reserve(1 << 16);
    std::vector<long> perFrame;
    perFrame.reserve(1 << 16);
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        long a0 = bench::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        engine.Step(1 / 60.0);
        if (draw) {
            rig.canvas->DrawFrame(engine);
            rig.target->Present();
        }
        auto t1 = std::chrono::steady_clock::now();
        long a = bench::Allocations() - a0;
        allocs += a;
        ++frames;
        if (ms.size() < ms.capacity()) {
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            perFrame.push_back(a);
        }
    }
    std::sort(ms.begin(), ms.end());
    const long quiet = std::count(perFrame.begin(), perFrame.end(), 0L);
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[ms.size() * 99 / 100];
    // Game time per wall time of the median frame (the headless simulation's speed when
    // nothing is drawn).
    state.counters["times_real_time"] = ms.empty() ? 0 : (1000.0 / 60) / ms[ms.size() / 2];
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["median_allocs"] = perFrame.empty() ? 0 : static_cast<double>(perFrame[perFrame.size() / 2]);
    state.counters["alloc_free_share"] = perFrame.empty() ? 0 : static_cast<double>(quiet) / perFrame.size();
    // What one lap display (coins credited and saved) and one leap cost on their own.
    UIGameMain* screen = UIManager::Instance()->GetWindow<UIGameMain>();
    long a0 = bench::Allocations();
    screen->FlyCoinAni(0);
    state.counters["allocs_lap_display"] = static_cast<double>(bench::Allocations() - a0);
    Node* swimmer = FishPoorManager::instance->FindFish(3);
    a0 = bench::Allocations();
    swimmer->SetActive(false);
    screen->DoJumpAni(swimmer, swimmer->GetComponent<fishItem>());
    state.counters["allocs_leap"] = static_cast<double>(bench::Allocations() - a0);
    SceneRegistry::Clear();
    Settings::Close();
}
BENCHMARK(BM_MainScreenEightSwimmers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The idle cost: the main screen on a fresh save, where nothing moves, one step and one
// frame each iteration. state.range(0): 1 skips frames identical to the last one (as the
// game does), 0 draws every frame in full.
void BM_MainScreenStill(benchmark::State& state) {
    Settings::OpenInMemory();
    Settings::SetInt("agree", 1);
    GameSave::Destroy();
    RegisterGameScenes();
    Rig rig;
    rig.ctx->SetSkipUnchanged(state.range(0) != 0);
    Engine engine;
    engine.LoadScene("Game");
    for (int i = 0; i < 120; ++i) {
        engine.Step(1 / 60.0);
        rig.canvas->DrawFrame(engine);
    }
    long drawn = 0, frames = 0;
    for (auto _ : state) {
        engine.Step(1 / 60.0);
        drawn += rig.canvas->DrawFrame(engine);
        ++frames;
    }
    state.counters["drawn_share"] = frames ? static_cast<double>(drawn) / frames : 0;
    SceneRegistry::Clear();
    Settings::Close();
}
BENCHMARK(BM_MainScreenStill)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
