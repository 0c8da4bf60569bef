// Frame cost of the software renderer: a 1080 × 1920 canvas with 300 moving sprites (one in
// ten turning) and 40
// text labels, update plus offscreen drawing, with heap allocations counted per frame; and
// the time from nothing to the first presented frame of the check scene.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "common/alloc_counter.h"
#include "common/render_rig.h"
#include "platform/app/app_main.h"
#include "platform/app/check_scene.h"
#include "platform/core/engine.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/render_target.h"
#include "platform/render/ttf_metrics.h"
#include "platform/services/resources.h"
#include "platform/services/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

using namespace reef;

namespace {

// Moves its node round a small circle (the per-frame update part of the frame); some
// also turn, as tilting fish do.
class Orbit final : public Component {
    REEF_COMPONENT(Orbit)
  public:
    Vec3 centre;
    float phase = 0;
    bool turns = false;
    void OnUpdate() override {
        phase += 0.05f;
        GetNode()->SetLocalPosition(centre + Vec3(std::cos(phase) * 30, std::sin(phase) * 30, 0));
        if (turns) GetNode()->SetLocalEuler({0, 0, phase * 20});
    }
};

// A 512 × 512 atlas of 64 sprites, 64 × 64 each, in distinct colours with soft edges.
std::vector<std::shared_ptr<const Sprite>> MakeSprites() {
    auto tex = std::make_shared<Texture>();
    tex->name = "bench";
    tex->width = tex->height = 512;
    tex->pixels.resize(512 * 512 * 4);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            uint8_t* p = &tex->pixels[(y * 512 + x) * 4];
            int cell = (y / 64) * 8 + x / 64;
            float dx = (x % 64) - 31.5f, dy = (y % 64) - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            p[0] = static_cast<uint8_t>(cell * 4), p[1] = static_cast<uint8_t>(255 - cell * 3),
            p[2] = 180;
            p[3] = static_cast<uint8_t>(std::clamp((32 - d) * 32.0f, 0.0f, 255.0f));
        }
    std::vector<std::shared_ptr<const Sprite>> out;
    for (int i = 0; i < 64; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = std::to_string(i);
        s->texture = tex;
        s->rect = {(i % 8) * 64, (i / 8) * 64, 64, 64};
        s->nativeSize = {64, 64};
        out.push_back(s);
    }
    return out;
}

using Rig = bench::RenderRig;

// state.range(0): sprite size in canvas units (64 = the sprites' native size, drawn 1:1).
void BM_Frame300Sprites40Labels(benchmark::State& state) {
    const float size = static_cast<float>(state.range(0));
    Rig rig;
    Engine engine;
    auto sprites = MakeSprites();
    Node* root = Canvas::Create("Canvas")->GetNode();
    for (int i = 0; i < 300; ++i) {
        Node* n = Node::Create(fmt::format("s{}", i), root);
        RectLayout::GetOrAdd(n)->Place({0, 0}, {40.0f + (i % 15) * 70.0f, 60.0f + (i / 15) * 90.0f},
                                       {size, size});
        n->AddComponent<Image>()->SetSprite(sprites[i % sprites.size()]);
        auto* o = n->AddComponent<Orbit>();
        o->centre = n->LocalPosition();
        o->phase = i * 0.1f;
        o->turns = i % 10 == 0;  // one sprite in ten turns
    }
    for (int i = 0; i < 40; ++i) {
        Node* n = Node::Create(fmt::format("t{}", i), root);
        RectLayout::GetOrAdd(n)->Place(
            {0, 0}, {270.0f + (i % 2) * 540.0f, 100.0f + (i / 2) * 90.0f}, {500, 80});
        auto* t = n->AddComponent<TextLabel>();
        t->SetText(fmt::format("金币 <color=#FFD700>{}</color> 第{}条", 1000 + i * 37, i));
        t->SetFontSize(40);
        t->SetAlignment(TextAnchor::MiddleCenter);
    }
    // Warm up: textures uploaded, labels rasterised, pools and batches at their size.
    for (int i = 0; i < 30; ++i) {
        engine.Step(1 / 60.0);
        rig.canvas->DrawFrame(engine);
    }
    std::vector<double> ms;
    ms.reserve(1 << 16);
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        long a0 = bench::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        engine.Step(1 / 60.0);
        rig.canvas->DrawFrame(engine);
        rig.target->Present();
        auto t1 = std::chrono::steady_clock::now();
        allocs += bench::Allocations() - a0;
        ++frames;
        if (ms.size() < ms.capacity())
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    state.counters["draw_calls"] = rig.ctx->Stats().drawCalls;
}
BENCHMARK(BM_Frame300Sprites40Labels)
    ->Arg(64)
    ->Arg(96)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// From nothing to the first drawn and presented frame of the check scene: renderer, fonts,
// content loading (caches emptied each time), scene build, first frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    RegisterCheckScene();
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Resources::ClearCache();
        {
            Rig rig;
            Engine engine;
            engine.LoadScene(kCheckSceneName);
            engine.Step(1 / 60.0);
            rig.canvas->DrawFrame(engine);
            rig.target->Present();
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
