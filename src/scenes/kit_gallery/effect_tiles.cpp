// Gallery tiles of the UI motion and effects.
#include <array>

#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "pools/bhv_easy_pool.h"
#include "scenes/effects/effect_pools.h"
#include "scenes/kit_gallery/kit_tiles.h"
#include "scenes/kit_gallery/tile_parts.h"
#include "ui_effects/bhv_particle.h"
#include "ui_effects/ui_image_fly_to.h"

using reef::Color;
using reef::Node;
using reef::Vec2;

namespace kit_gallery {

namespace {

void ImageFlyTo(Node* area) {
    Picture(Part("chest", area, {-80, -20}, {70, 70}), "chest_open");
    Node* target = Part("target", area, {85, 45}, {56, 56});
    Picture(target, "icon_coin");
    Node* flier = Part("flier", area, {-80, -20}, {10, 10});
    flier->AddComponent<BhvEasyPool>()->initCacheSize = 8;
    reef::RectLayout::Of(BuildFlyIcon(flier))->SetSize({34, 34});
    auto* fly = flier->AddComponent<UIImageFlyTo>();
    fly->targetObject = target;
    fly->radiusMin = 28;
    fly->radiusMax = 40;
    fly->animateType = UIImageFlyTo::ExplodeJumpTo;
    AddLoop(
        flier, 2.5f, [](Node& node, int) { node.GetComponent<UIImageFlyTo>()->Emit(6, 1.2f); },
        1.5f);
}

void Particle(Node* area) {
    Node* fx = AddSparkles(area, "fx_star", 24, 160, Color::FromBytes(255, 230, 120));
    fx->SetName("effect");
    auto* p = fx->AddComponent<BhvParticle>();
    p->particleType = E_ParticleType::Visible;
    AddLoop(area, 1.2f, [](Node& node, int) {
        node.FindChild("effect")->GetComponent<BhvParticle>()->Play("");
    }, 0.7f);
}

constexpr std::array kTiles{
    KitTile{"UIImageFlyTo", ImageFlyTo},
    KitTile{"BhvParticle", Particle},
};

}  // namespace

std::span<const KitTile> EffectTiles() { return kTiles; }

}  // namespace kit_gallery
