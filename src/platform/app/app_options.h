// The command line of the game executable.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/datetime.h"

namespace reef {

// An option of the program's own, read beside the engine's (AppConfig::options).
struct AppOption {
    std::string name;   // "--lang"
    std::string value;  // what it takes, as --help shows it ("zh|en"); empty: a flag
    std::string help;   // its line in --help
    // The problem with a given value ("" when fine); unset, any non-empty value is fine.
    std::function<std::string(const std::string& value)> check;
};

struct AppOptions {
    std::string dataDir;            // --data-dir: the user data folder (settings, log)
    std::string contentDir;         // --content: the content root
    bool headless = false;          // --headless: no window, no audio device
    std::string scriptFile;         // --script: automation script to run
    std::string screenshotFile;     // --screenshot: PNG written after a short run
    std::optional<uint64_t> seed;   // --seed: seed of every random generator
    std::optional<DateTime> clock;  // --clock: start time of the manual wall clock
    bool reset = false;             // --reset: delete the save and settings first
    std::string scene;              // --scene: start this registered scene instead
    std::string renderer;           // --renderer: "gl" or "software" (default: the best one)
    int benchFrames = 0;            // --bench-frames: measure this many unpaced frames, quit
    bool help = false;
    bool version = false;
    // The program's own options that were given: name → value ("" for a flag).
    std::map<std::string, std::string, std::less<>> extra;

    bool Has(std::string_view name) const { return extra.find(name) != extra.end(); }
    // The value given, or "" when the option was not.
    std::string Value(std::string_view name) const {
        auto it = extra.find(name);
        return it == extra.end() ? std::string() : it->second;
    }
};

struct OptionsResult {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

// The latest year --clock accepts (the calendar ends with 9999).
inline constexpr int kLastClockYear = 9998;

// Reads argv (argv[0] is the program), the engine's options and the program's `own`. Every
// option taking a value accepts "--opt VALUE" and "--opt=VALUE"; an unknown option, a
// missing or malformed value is an error. A word starting with "--" is never taken as a
// value ("--opt=--x" passes one that does). An own option never replaces an engine one.
OptionsResult ParseAppOptions(const std::vector<std::string>& args, std::span<const AppOption> own = {});
OptionsResult ParseAppOptions(int argc, char** argv, std::span<const AppOption> own = {});

// The --help text: the engine's options, then the program's own.
std::string AppUsage(const std::string& program, std::span<const AppOption> own = {});

}  // namespace reef
