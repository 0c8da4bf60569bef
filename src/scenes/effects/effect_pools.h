// The game scene's pools of short-lived effects: one EasyPoolMgr node whose children are
// the pools "BoxOpen" (chest opening), "LightFishPos" (cell highlight), "CoinBomb" (coin
// burst of a swimming fish) and "UICoinIcon" (a flying coin icon), each with its template.
//
// Effect templates end themselves through BhvParticle (type Pool): played with their pool's
// name they come back for reuse; played with another name they are destroyed.
#pragma once

#include <string_view>

namespace reef {
class Node;
}

// Builds the manager and its four pools under `parent` (a node of the canvas, so that
// positions are canvas units). Returns the manager's node, named "EasyPoolMgr".
reef::Node* BuildEffectPools(reef::Node* parent);

// The templates, each built under `parent`. Particle effects wait to be played.
reef::Node* BuildBoxOpenEffect(reef::Node* parent);
reef::Node* BuildLightFishPosEffect(reef::Node* parent);
reef::Node* BuildCoinBombEffect(reef::Node* parent);
// An image of the UI atlas at its native size that lets touches through (a fly-to icon).
reef::Node* BuildFlyIcon(reef::Node* parent, std::string_view sprite = "icon_coin");
