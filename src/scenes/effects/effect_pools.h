// The game scene's pools of short-lived effects: one EasyPoolMgr node whose children are
// the pools "BoxOpen" (chest opening), "LightFishPos" (cell highlight), "CoinBomb" (coin
// burst of a swimming fish) and "UICoinIcon" (a flying coin icon), each with its template.
//
// Effect templates end themselves through BhvParticle (type Pool): played with their pool's
// name they come back for reuse; played with another name they are destroyed.
#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/fx/particles/particle_value.h"

namespace reef {
class Node;
class ParticleSystem;
}

// Builds the manager and its four pools under `parent` (a node of the canvas, so that
// positions are canvas units). Returns the manager's node, named "EasyPoolMgr".
reef::Node* BuildEffectPools(reef::Node* parent);

// The templates, each built under `parent`. Particle effects wait to be played.
reef::Node* BuildBoxOpenEffect(reef::Node* parent);
reef::Node* BuildLightFishPosEffect(reef::Node* parent);
reef::Node* BuildCoinBombEffect(reef::Node* parent);
// Particle recipes the scenes share. A one-shot system on `n` whose particles all come in
// one burst at its start.
reef::ParticleSystem* AddBurst(reef::Node* n, std::string_view sprite, int count, reef::ParticleValue life);
// A child "sparkles" of `parent`: twinkles flying out in every direction and shrinking away.
reef::Node* AddSparkles(reef::Node* parent, std::string_view sprite, int count, float speedMax, reef::Color tint);
// An image of the UI atlas at its native size that lets touches through (a fly-to icon).
reef::Node* BuildFlyIcon(reef::Node* parent, std::string_view sprite = "icon_coin");
