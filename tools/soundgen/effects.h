// The game's short sound effects, each built from the synthesiser's note shapes.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Effect {
    std::string name;  // file name under audio/se/
    Buffer sound;
};

// Every effect the game plays, in a fixed order.
std::vector<Effect> BuildEffects();

}  // namespace soundgen
