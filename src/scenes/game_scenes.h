// The game's scenes: "loading" (consent and the loading bar), "Game", and the kit gallery
// "kit" (every kit widget and effect at work).
#pragma once

#include <cstdint>
#include <string>

// Registers the scenes with the engine's scene registry.
void RegisterGameScenes();
// Puts up the frame-rate overlay (the --fps option).
void ShowFpsOverlay();
// Prepares the language of the game's texts; `lang` is the --lang option ("zh", "en" or empty).
void ChooseGameLanguage(const std::string& lang);
// Seeds the game's random generator (the --seed option).
void SeedGameRandom(uint64_t seed);
