// Pointer processing over a scene of 500 graphics: the pointer sweeps across the screen
// with hover tracking (enter/exit handlers on every cell), and a drag. Reports the time and
// the heap allocations per frame; the steady state must allocate nothing.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger_listener.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"

using namespace reef;

namespace {

// Counts hover changes like a drop area would.
struct HoverCounter : Component, IEnterHandler, IExitHandler {
    // Both handlers only bump a counter, so the hover work measured below is almost wholly the
    // pointer system's own dispatch.
    REEF_COMPONENT(HoverCounter)
  public:
    int enters = 0, exits = 0;
    void OnPointerEnter(const PointerEvent&) override { ++enters; }
    void OnPointerExit(const PointerEvent&) override { ++exits; }
};

// 20 panels of 25 graphics each: a panel image, 8 cells (image + icon + label) each with
// a hover counter and a relay, like the fish grid and the window lists.
void BuildScene() {
    Canvas* canvas = Canvas::Create("Canvas");
    // Counts images and labels together. A panel adds 1 + 8 * 3 = 25, so 20 panels end at exactly
    // 500 and neither loop is cut short by the limit.
    int graphics = 0;
    for (int p = 0; p < 20 && graphics < 500; ++p) {
        Node* panel = Node::Create("panel", canvas->GetNode());
        // Five panels to a row, rows 400 apart. Panel 7 is column 2, row 1, so it is placed at
        // (532, 600). Columns are only 216 apart while a panel is 400 wide, so neighbours overlap
        // and a pointer position can lie over several panels.
        RectLayout::GetOrAdd(panel)->Place(
            {0, 0}, {54.0f * (p % 5) * 4 + 100, 400.0f * (p / 5) + 200}, {400, 380});
        panel->AddComponent<Image>();
        ++graphics;
        for (int c = 0; c < 8 && graphics < 500; ++c) {
            Node* cell = Node::Create("cell", panel);
            // Four cells to a row, two rows. Cell 5 lands at (150, 270), and the 90 by 170 size
            // leaves a gap of 10 to each neighbour, so the pointer also crosses the bare panel
            // between cells.
            RectLayout::GetOrAdd(cell)->Place(
                {0, 0}, {50.0f + 100 * (c % 4), 90.0f + 180 * (c / 4)}, {90, 170});
            cell->AddComponent<Image>();
            cell->AddComponent<HoverCounter>();
            EventTriggerListener::Get(cell);
            Node* icon = Node::Create("icon", cell);
            RectLayout::GetOrAdd(icon)->Place({0.5f, 0.5f}, {0, 27.6f}, {80, 80});
            // The icon covers part of the cell but is no raycast target, so it cannot be the
            // graphic the pointer hits.
            icon->AddComponent<Image>()->SetRaycastTarget(false);
            Node* label = Node::Create("levelNumTex", cell);
            RectLayout::GetOrAdd(label)->Place({0.5f, 0}, {0, 20}, {90, 30});
            label->AddComponent<TextLabel>()->SetText("LV.1");
            graphics += 3;
        }
    }
}

// The path repeats every 600 frames: x runs from 40 towards 1040 while y swings through three sine
// periods around 960. Frame 50 gives t = 0.083, hence about (123, 1760), the first peak.
Vec2 Sweep(long frame) {
    float t = static_cast<float>(frame % 600) / 600.0f;
    return {40 + 1000 * t, 960 + 800 * std::sin(t * 6.28318f * 3)};
}

// The benchmark library may call this function several times while it settles the iteration count,
// so each call builds its own engine and scene and warms them up again.
void BM_HoverSweep(benchmark::State& state) {
    Engine engine;
    engine.CreateScene("bench");
    BuildScene();
    long frame = 0;
    // 700 frames cover the full 600-frame path once and part of a second pass.
    for (int i = 0; i < 700; ++i) {  // warm up: every buffer reaches its working size
        PointerInput::Move(Sweep(frame++));
        engine.Step(1 / 60.0);
    }
    // Read after the warm-up, so building the scene and growing buffers are not charged to the
    // timed frames.
    long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        PointerInput::Move(Sweep(frame++));
        engine.Step(1 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_HoverSweep)->Unit(benchmark::kMicrosecond);

void BM_DragAcross(benchmark::State& state) {
    Engine engine;
    engine.CreateScene("bench");
    BuildScene();
    long frame = 0;
    auto step = [&] {
        // One drag lasts 120 frames: a press, 118 moves and a release.
        long k = frame++ % 120;
        // Taking every fifth point fits the whole sweep into one drag, ending at point 595.
        Vec2 p = Sweep(k * 5);
        if (k == 0)
            PointerInput::Press(p);
        else if (k == 119)
            PointerInput::Release(p);
        else
            PointerInput::Move(p);
        engine.Step(1 / 60.0);
    };
    // Four complete drags, so the timed loop starts with a fresh press and no button held.
    for (int i = 0; i < 480; ++i) step();
    long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DragAcross)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
    Engine engine;
    engine.CreateScene("bench");
    BuildScene();
    engine.Step(1 / 60.0);
    std::vector<UiDrawItem> items;
    UiSystem& ui = engine.Service<UiSystem>();
    // This first call lets the vector grow before the allocation count is read.
    ui.BuildDrawList(items);
    long before = bench::Allocations(), frames = 0;
    for (auto _ : state) {
        // No engine step runs in between, so only building the list is timed, over an unchanged
        // scene.
        ui.BuildDrawList(items);
        benchmark::DoNotOptimize(items.data());
        ++frames;
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["allocs_per_call"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
