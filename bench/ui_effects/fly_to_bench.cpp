// Frames of a coin fly-to effect with pooled icons: a steady stream of emissions (one every
// half second, ten icons each, about 35 icons in the air), counting heap allocations in the
// frames between emissions and per emission.
#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"
#include "core_utils/my_random.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "pools/bhv_easy_pool.h"
#include "ui_effects/ui_image_fly_to.h"

using namespace reef;

namespace {

constexpr int kFramesPerEmission = 30;

UIImageFlyTo* BuildFlier(UIImageFlyTo::AnimateType style) {
    Node* flier = Node::Create("coinFly");
    flier->SetActive(false);
    flier->SetLocalPosition({540, 700, 0});
    Node* icon = Node::Create("icon", flier);
    RectLayout::GetOrAdd(icon)->SetSizeDelta({72, 72});
    icon->AddComponent<Image>();
    flier->AddComponent<BhvEasyPool>()->initCacheSize = 10;
    auto* fly = flier->AddComponent<UIImageFlyTo>();
    fly->animateType = style;
    Node* target = Node::Create("coinCounter");
    target->SetLocalPosition({160, 1800, 0});
    fly->targetObject = target;
    flier->SetActive(true);
    return fly;
}

void BM_FlyToStream(benchmark::State& state) {
    BrinUtils::MyRandom::SetSeed(1);
    Engine engine;
    UIImageFlyTo* fly = BuildFlier(static_cast<UIImageFlyTo::AnimateType>(state.range(0)));
    // Warm-up: pools of icons, tweens and routines grow to the stream's size. Recycled tween
    // records take a while to all reach the capacity of the longest sequence.
    for (int i = 0; i < 400 * kFramesPerEmission; ++i) {
        if (i % kFramesPerEmission == 0) fly->Emit(0, 0);
        engine.Step(1 / 60.0);
    }
    long flightAllocs = 0, flightFrames = 0, emitAllocs = 0, emissions = 0, frame = 0;
    for (auto _ : state) {
        const bool emit = frame++ % kFramesPerEmission == 0;
        const long before = bench::Allocations();
        if (emit) fly->Emit(0, 0);
        engine.Step(1 / 60.0);
        const long used = bench::Allocations() - before;
        if (emit) {
            emitAllocs += used;
            ++emissions;
        } else {
            flightAllocs += used;
            ++flightFrames;
        }
    }
    state.counters["allocs_per_frame_in_flight"] =
        flightFrames ? static_cast<double>(flightAllocs) / static_cast<double>(flightFrames) : 0;
    state.counters["allocs_per_emission"] =
        emissions ? static_cast<double>(emitAllocs) / static_cast<double>(emissions) : 0;
    state.counters["icons_made"] = fly->GetNode()->ChildCount() - 1;
    state.counters["tweens_live"] = TweenService::Current().ActiveCount();
}
BENCHMARK(BM_FlyToStream)
    ->ArgName("style")
    ->Arg(UIImageFlyTo::JumpTo)
    ->Arg(UIImageFlyTo::ExplodeMove)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
