// Every interface sprite of the atlas "atlas/ui" and the full-screen backgrounds.
#pragma once

#include <string>

#include "atlas.h"

namespace artgen {

// Adds every UI sprite to the atlas (names and sizes are listed in docs/formats.md).
void AddUiSprites(Atlas& ui);

// Writes dir/bg_main.png and dir/bg_loading.png (1080 × 1920).
bool WriteBackgrounds(const std::string& dir);

}  // namespace artgen
