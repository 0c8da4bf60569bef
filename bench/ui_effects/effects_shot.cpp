// Renders the coin effects offscreen and writes two screenshots: a coin burst with the
// chest opening next to it, and coin icons flying to the coin counter.
//     bench_ui_effects_shot [output folder]
#include <cstdio>
#include <string>

#include "core_utils/my_random.h"
#include "platform/core/engine.h"
#include "platform/render/canvas_renderer.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/services/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "pools/bhv_easy_pool.h"
#include "pools/easy_pool_mgr.h"
#include "scenes/effects/effect_pools.h"
#include "ui_effects/bhv_particle.h"
#include "ui_effects/ui_image_fly_to.h"

using namespace reef;

namespace {

// Borrows an effect node from the pool and starts it; when the pool hands out none, nothing is
// played. The type is both the pool key and the name given to Play, and the pooled node must carry
// a BhvParticle. The parent is set before the position, so the position is applied under the final
// parent.
void PlayPooled(EasyPoolMgr& mgr, const char* type, Vec3 at, Node* parent) {
    Node* fx = mgr.GetTarget(type);
    if (!fx) return;
    fx->SetParent(parent);
    fx->SetPosition(at);
    fx->GetComponent<BhvParticle>()->Play(type);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    // A fixed seed makes the random sequence the same on each run.
    BrinUtils::MyRandom::SetSeed(3);
    auto target = MakeOffscreenTarget(1080, 1920);
    if (!target) return 1;
    RenderContext ctx(target->Renderer(), nullptr);
    CanvasRenderer renderer(ctx);

    // Declared after the target, context and renderer, so it is destroyed before them.
    Engine engine;
    Node* canvas = Canvas::Create("Canvas")->GetNode();
    Node* bg = Node::Create("bg", canvas);
    RectLayout::GetOrAdd(bg)->Stretch();
    bg->AddComponent<Image>()->SetSprite(Resources::LoadSprite("ui/bg_main"));
    Node* screen = Node::Create("UIGameMain", canvas);
    RectLayout::GetOrAdd(screen)->Stretch();

    Node* counter = BuildFlyIcon(screen);
    counter->SetName("coinIcon");
    counter->SetPosition({140, 1800, 0});
    Node* flier = Node::Create("coinFLY", screen);
    // Stays inactive until its icon, pool size and target are in place, so that activation finds a
    // finished setup.
    flier->SetActive(false);
    flier->SetPosition({540, 760, 0});
    BuildFlyIcon(flier);
    flier->AddComponent<BhvEasyPool>()->initCacheSize = 10;
    auto* fly = flier->AddComponent<UIImageFlyTo>();
    fly->targetObject = counter;
    flier->SetActive(true);

    Node* pools = BuildEffectPools(screen);
    EasyPoolMgr& mgr = *pools->GetComponent<EasyPoolMgr>();
    engine.RunFrames(2);

    // Both bursts and the coin flight start on the same frame. The first shot is taken 14 frames
    // later, the second after 14 + 46 = 60.
    PlayPooled(mgr, E_EasyPollType::CoinBomb, {300, 1250, 0}, screen);
    PlayPooled(mgr, E_EasyPollType::BoxOpen, {760, 1250, 0}, screen);
    fly->Emit(0, 0);
    engine.RunFrames(14);
    renderer.DrawFrame(engine);
    bool ok = target->SavePng(out + "/coin_burst.png");
    engine.RunFrames(46);  // about 1 s in: every icon is out, the first ones mid-flight
    renderer.DrawFrame(engine);
    // The save stands left of the &&, so the second picture is attempted even when the first
    // failed, and one failure is enough for a non-zero exit code.
    ok = target->SavePng(out + "/coins_flying.png") && ok;
    std::printf("%s: %s/coin_burst.png, %s/coins_flying.png\n", ok ? "written" : "failed",
                out.c_str(), out.c_str());
    return ok ? 0 : 1;
}
