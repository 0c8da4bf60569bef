/*
 * Declares the game's command-line options and applies them at two moments: the language at the
 * start, the frame-rate display once a scene can hold it.
 */
#include "scenes/game_options.h"

#include <fmt/format.h>

#include "game_state/game_text.h"
#include "scenes/game_scenes.h"

std::vector<reef::AppOption> GameOptions() {
    return {
        {.name = "--lang",
         .value = "zh|en",
         .help = "show the game in Chinese or English (kept as the choice)",
         .check = [](const std::string& v) {
             // An empty result accepts the value; "fr" would return the message that names it.
             return GameLanguage::FromOption(v) ? std::string() : fmt::format("--lang is \"zh\" or \"en\", not \"{}\"", v);
         }},
        {.name = "--fps", .value = "", .help = "show the measured frame rate in a corner", .check = {}},
    };
}

void ApplyGameOptionsAtStart(const reef::AppOptions& options) { ChooseGameLanguage(options.Value("--lang")); }

void ApplyGameOptionsInScene(const reef::AppOptions& options) {
    if (options.Has("--fps")) ShowFpsOverlay();
}
