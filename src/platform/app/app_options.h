// The command line of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/datetime.h"

namespace reef {

struct AppOptions {
    std::string dataDir;            // --data-dir: the user data folder (settings, log)
    std::string contentDir;         // --content: the content root
    bool headless = false;          // --headless: no window, no audio device
    std::string scriptFile;         // --script: automation script to run
    std::string screenshotFile;     // --screenshot: PNG written after a short run
    std::optional<uint64_t> seed;   // --seed: seed of every random generator
    std::optional<DateTime> clock;  // --clock: start time of the manual wall clock
    bool reset = false;             // --reset: delete the save and settings first
    bool fps = false;               // --fps: show the measured frame rate
    std::string scene;              // --scene: start this registered scene instead
    std::string renderer;           // --renderer: "gl" or "software" (default: the best one)
    int benchFrames = 0;            // --bench-frames: measure this many unpaced frames, quit
    std::string lang;               // --lang: "zh" or "en", the language of the game's texts
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

// The latest year --clock accepts (the calendar ends with 9999).
inline constexpr int kLastClockYear = 9998;

// Reads argv (argv[0] is the program). Every option taking a value accepts "--opt VALUE"
// and "--opt=VALUE"; an unknown option, a missing or malformed value is an error. A word
// starting with "--" is never taken as a value ("--opt=--x" passes one that does).
OptionsResult ParseAppOptions(const std::vector<std::string>& args);
OptionsResult ParseAppOptions(int argc, char** argv);

// The --help text.
std::string AppUsage(const std::string& program);

}  // namespace reef
