// The game's two scenes: "loading" (consent and the loading bar) and "Game".
#pragma once

#include <cstdint>

// Registers both scenes with the engine's scene registry.
void RegisterGameScenes();
// Seeds the game's random generator (the --seed option).
void SeedGameRandom(uint64_t seed);
