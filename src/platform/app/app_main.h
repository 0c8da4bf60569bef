// The game executable's main: options, data folder and log, window or offscreen target,
// audio, the first scene, the frame loop, automation scripts and screenshots.
//
//   int main(int argc, char** argv) {
//       RegisterGameScenes();            // SceneRegistry::Register("loading", …), ("Game", …)
//       return reef::AppMain(argc, argv, {.startScene = "loading", .onSeed = SeedGame});
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reef {

struct AppConfig {
    // The application's folder name under the user's data folder.
    std::string name = "fishmerge";
    // The window title.
    std::string title = "欢乐合成鱼 Fish Merge";
    // The registered scene to start; empty or unregistered: the check scene.
    std::string startScene;
    // Called with --seed N (before the first scene loads) so the game seeds its generators.
    std::function<void(uint64_t seed)> onSeed;
    // Called once the settings store is open, before the first scene, with the --lang value
    // (empty without the option).
    std::function<void(const std::string& lang)> onLanguage;
    // Called with --fps once the first scene is loaded: puts up the frame-rate display.
    std::function<void()> showFps;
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
