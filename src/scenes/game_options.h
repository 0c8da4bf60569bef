// The fish game's own command-line options, read by the engine's app main beside its own:
// --lang zh|en (the language of the game's texts, kept as the player's choice) and --fps
// (the measured frame rate in a corner of any scene).
#pragma once

#include <vector>

#include "platform/app/app_options.h"

std::vector<reef::AppOption> GameOptions();
// Once the settings store is open: prepares the texts' language, --lang's when given.
void ApplyGameOptionsAtStart(const reef::AppOptions& options);
// Once the first scene is loaded: the frame-rate overlay with --fps.
void ApplyGameOptionsInScene(const reef::AppOptions& options);
