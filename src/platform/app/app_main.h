// The game executable's main: options, data folder and log, window or offscreen target,
// audio, the first scene, the frame loop, automation scripts and screenshots.
//
//   int main(int argc, char** argv) {
//       RegisterGameScenes();            // SceneRegistry::Register("loading", …), ("Game", …)
//       return reef::AppMain(argc, argv, {.name = "mygame", .version = "1.2.0",
//                                         .startScene = "loading", .onSeed = SeedGame});
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/app_options.h"

namespace reef {

struct AppConfig {
    // The program's name: it opens its messages, --help and --version, and names its folder
    // under the user's data folder and the log and lock files there ("NAME.log"). Empty: the
    // name the program was started by.
    std::string name;
    // What --version prints after the name.
    std::string version = "0.0.0";
    // The window title; empty: the name.
    std::string title;
    // The registered scene to start; empty or unregistered: the check scene.
    std::string startScene;
    // The scene that shows while the first interactive one loads (it may be startScene):
    // --bench-frames counts no frame before it has ended. Empty: counting starts at once.
    std::string loadingScene;
    // The program's own command-line options, beside the engine's; the values given reach
    // the two calls below (AppOptions::Has, AppOptions::Value).
    std::vector<AppOption> options;
    // Called with --seed N (before the first scene loads) so the game seeds its generators.
    std::function<void(uint64_t seed)> onSeed;
    // Called once the settings store is open, before the first scene.
    std::function<void(const AppOptions&)> onSettingsOpen;
    // Called once the first scene is loaded.
    std::function<void(const AppOptions&)> onSceneLoaded;
    // Checks the content under the content root once it is known, before the data folder's
    // store is opened; each text is one problem. Any problem: they are printed and the run
    // ends with 1 before anything is saved.
    std::function<std::vector<std::string>()> checkContent;
    // Font families the game's labels may name (TextLabel::SetFontName), looked up at start
    // beside the interface font; a family not installed draws in the interface font.
    std::vector<std::string> fontFamilies;
};

// Runs the application; returns the process exit code.
int AppMain(int argc, char** argv, const AppConfig& config = {});

// The name of the built-in check scene.
inline constexpr const char* kCheckSceneName = "reef-check";
// Frames a --screenshot run steps (at 60 Hz) before it writes the picture.
inline constexpr int kScreenshotFrames = 120;

}  // namespace reef
