/*
 * Builds the short-lived effects and the pools that hold them. AddBurst sets up a silent one-shot
 * particle system; the sparkle, coin and glow recipes adjust its speed, size and shape, and each
 * effect builder stacks several recipes under one node that carries a BhvParticle.
 * BuildEffectPools then places one template in each pool while the whole tree is inactive, and
 * activates it as the last step.
 */
#include "scenes/effects/effect_pools.h"

#include <memory>

#include "platform/core/node.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/services/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "pools/bhv_easy_pool.h"
#include "pools/easy_pool_mgr.h"
#include "scenes/templates/popup_parts.h"
#include "ui_effects/bhv_particle.h"

using reef::Color;
using reef::Node;
using reef::ParticleSystem;
using reef::ParticleValue;
using popup_parts::UiSprite;

// A one-shot system: everything it emits comes in a burst at its start.
ParticleSystem* AddBurst(Node* n, std::string_view sprite, int count, ParticleValue life) {
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->sprite = UiSprite(sprite);
    // Activating the node shows nothing by itself; the burst comes when the system is played.
    ps->main.playOnAwake = false;
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = life;
    ps->main.maxParticles = count;
    // With no steady rate the burst at time 0 is the sole source, so a maxParticles equal to count
    // has room for the whole burst.
    ps->emission.rateOverTime = ParticleValue::Of(0);
    ps->emission.bursts = {{0, count}};
    // Fades keep their colour: fading towards transparent black would darken the edges.
    constexpr Color kFaded = Color::White().WithAlpha(0);
    // Full alpha lasts for 70% of a particle's life: one that lives 0.8 s begins to fade at 0.56
    // s.
    ps->overLifetime.color.keys = {{0, Color::White()}, {0.7f, Color::White()}, {1, kFaded}};
    return ps;
}

// Twinkles flying out in every direction and shrinking away.
Node* AddSparkles(Node* parent, std::string_view sprite, int count, float speedMax, Color tint) {
    Node* n = Node::Create("sparkles", parent);
    ParticleSystem* ps = AddBurst(n, sprite, count, ParticleValue::Between(0.4f, 0.8f));
    // The slowest twinkle has 35% of the top speed, which spreads the burst into a cloud instead
    // of a ring: a speedMax of 420 gives 147 to 420.
    ps->main.startSpeed = ParticleValue::Between(speedMax * 0.35f, speedMax);
    ps->main.startSize = ParticleValue::Between(22, 46);
    ps->main.startColor = tint;
    ps->shape.shape = reef::EmitterShape::Circle;
    ps->shape.radius = 24;
    // The keys scale the start size: a twinkle of 40 begins at 16, peaks at 44 after a quarter of
    // its life and ends at 0.
    ps->overLifetime.size.keys = {{0, 0.4f}, {0.25f, 1.1f}, {1, 0}};
    ps->overLifetime.angularVelocity = ParticleValue::Between(-180, 180);
    return n;
}

namespace {

constexpr Color kGold = Color::FromBytes(255, 214, 90);
constexpr Color kWarm = Color::FromBytes(255, 244, 200);
// Fades keep their colour: fading towards transparent black would darken the edges.
constexpr Color kGone = Color::White().WithAlpha(0);

// Coins thrown upwards that fall back under gravity, spinning.
void AddCoinSpray(Node* parent, int count, float speedMin, float speedMax, float spread) {
    Node* n = Node::Create("coins", parent);
    ParticleSystem* ps = AddBurst(n, "fx_coin", count, ParticleValue::Between(0.7f, 1.0f));
    ps->main.startSpeed = ParticleValue::Between(speedMin, speedMax);
    ps->main.startSize = ParticleValue::Between(34, 50);
    // A coin thrown straight up at 860 climbs for about 0.57 s, to some 247 units, then falls. The
    // shortest life is 0.7 s, so even the fastest coins are seen turning back. Raising the speed
    // without the gravity or the life would lose that.
    ps->main.gravity = {0, -1500};
    ps->shape.shape = reef::EmitterShape::Cone;
    // An angle of 90 points straight up, and spread opens the cone around it.
    ps->shape.direction = 90;
    ps->shape.angle = spread;
    ps->shape.radius = 20;
    ps->overLifetime.angularVelocity = ParticleValue::Between(-420, 420);
}

// A soft light that swells and fades behind the rest.
ParticleSystem* AddGlow(Node* n, std::string_view sprite, float size, float life, Color tint) {
    ParticleSystem* ps = AddBurst(n, sprite, 1, ParticleValue::Of(life));
    ps->main.startSpeed = ParticleValue::Of(0);
    ps->main.startSize = ParticleValue::Of(size);
    ps->main.startColor = tint;
    ps->shape.shape = reef::EmitterShape::Point;
    // The light keeps growing while it fades: a size of 300 starts at 150, reaches 345 at 30% of
    // its life and ends at 390.
    ps->overLifetime.size.keys = {{0, 0.5f}, {0.3f, 1.15f}, {1, 1.3f}};
    // Replaces the colour keys AddBurst set, so that the fade begins at 40% of the life instead of
    // 70%.
    ps->overLifetime.color.keys = {{0, Color::White()}, {0.4f, Color::White()}, {1, kGone}};
    return ps;
}

// Goes on the effect's top node, which has the rays and sparkles as children, so the effect is
// returned to its pool as one piece.
BhvParticle* MakeSelfEnding(Node* n) {
    auto* b = n->AddComponent<BhvParticle>();
    b->particleType = E_ParticleType::Pool;
    return b;
}

// A pool node named `name` under the manager, its first child the template.
void AddPool(Node* mgr, const char* name, int cache, Node* (*build)(Node*)) {
    // The builder's result is not kept: the template is found by its place as the pool's first
    // child, so nothing may be added to the pool node ahead of it.
    Node* pool = Node::Create(name, mgr);
    build(pool);
    pool->AddComponent<BhvEasyPool>()->initCacheSize = cache;
}

}  // namespace

Node* BuildBoxOpenEffect(Node* parent) {
    Node* fx = Node::Create("BoxOpenFx", parent);
    AddGlow(fx, "fx_glow", 300, 0.7f, kGold.WithAlpha(0.9f));
    // The rays get a child node because they are a second particle system, with a longer life than
    // the glow (0.9 s against 0.7 s) and a slow turn of their own.
    Node* rays = Node::Create("rays", fx);
    ParticleSystem* r = AddGlow(rays, "light_rays", 380, 0.9f, kWarm.WithAlpha(0.8f));
    r->overLifetime.angularVelocity = ParticleValue::Of(70);
    AddCoinSpray(fx, 14, 520, 860, 40);
    AddSparkles(fx, "fx_sparkle", 16, 420, kWarm);
    MakeSelfEnding(fx);
    return fx;
}

Node* BuildLightFishPosEffect(Node* parent) {
    Node* fx = Node::Create("LightFishPosFx", parent);
    AddGlow(fx, "fx_glow", 220, 0.8f, kGold.WithAlpha(0.7f));
    // The ring is a plain picture, not a particle: it has no fade or lifetime here and goes away
    // together with the effect's node.
    Node* ring = Node::Create("ring", fx);
    reef::RectLayout::GetOrAdd(ring);
    auto* img = ring->AddComponent<reef::Image>();
    img->SetSprite(UiSprite("cell_highlight"));
    img->SetNativeSize();
    img->SetRaycastTarget(false);
    AddSparkles(fx, "fx_star", 10, 240, kGold);
    MakeSelfEnding(fx);
    return fx;
}

// A lighter relative of the chest effect: 17 particles in all (1 glow, 8 coins, 8 stars) against
// 32 there.
Node* BuildCoinBombEffect(Node* parent) {
    Node* fx = Node::Create("CoinBombFx", parent);
    AddGlow(fx, "fx_glow", 160, 0.5f, kGold.WithAlpha(0.8f));
    AddCoinSpray(fx, 8, 380, 620, 30);
    AddSparkles(fx, "fx_star", 8, 300, kGold);
    MakeSelfEnding(fx);
    return fx;
}

Node* BuildFlyIcon(Node* parent, std::string_view sprite) {
    Node* icon = Node::Create("icon", parent);
    reef::RectLayout::GetOrAdd(icon);
    auto* img = icon->AddComponent<reef::Image>();
    img->SetSprite(UiSprite(sprite));
    img->SetNativeSize();
    img->SetRaycastTarget(false);  // flying icons never take a touch from the screen
    return icon;
}

Node* BuildEffectPools(Node* parent) {
    // Built inactive: the manager must see its pools, and the pools their templates,
    // before any of them runs.
    Node* root = Node::Create("EasyPoolMgr", parent);
    root->SetActive(false);
    AddPool(root, E_EasyPollType::BoxOpen, 2, BuildBoxOpenEffect);
    AddPool(root, E_EasyPollType::LightFishPos, 2, BuildLightFishPosEffect);
    AddPool(root, E_EasyPollType::CoinBomb, 6, BuildCoinBombEffect);
    // A plain function pointer cannot carry BuildFlyIcon's default argument, so the lambda makes
    // the one-argument call that picks the coin sprite.
    AddPool(root, E_EasyPollType::UICoinIcon, 10, [](Node* p) { return BuildFlyIcon(p); });
    root->AddComponent<EasyPoolMgr>();
    root->SetActive(true);
    return root;
}
