/*
 * Turns the words after the program's name into an AppOptions, or stops at the first word it can't
 * accept and returns an error text beside what was read so far. Each word is looked up in the
 * engine's table first and then among the program's own options. Engine values are converted and
 * range-checked by Apply, while own values go through the option's check and land in `extra`. The
 * help text is built from the same table, so an engine option added there shows up in --help, but
 * it also needs a branch in Apply or the flag list to have an effect.
 */
#include "platform/app/app_options.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/services/datetime_text.h"

namespace reef {

namespace {

// The parser asks only whether a kind is Flag; the others all take a value, and Apply picks the
// conversion by the option's name.
enum class Kind { Flag, Text, Seed, Clock, Count };

struct OptionDef {
    const char* name;
    Kind kind;
    // Opens with the placeholder of the value, then the spaces that bring the description to its
    // column: "  --data-dir DIR" is 16 characters, so five spaces follow.
    const char* help;
};

constexpr OptionDef kOptions[] = {
    {"--data-dir", Kind::Text, "DIR     keep settings, save and log in DIR"},
    {"--content", Kind::Text, "DIR      read the game's content from DIR"},
    {"--headless", Kind::Flag, "        no window and no sound (offscreen rendering)"},
    {"--script", Kind::Text, "FILE      run an automation script (docs/automation.md)"},
    {"--screenshot", Kind::Text, "FILE  write a PNG of the screen after 2 s, then quit"},
    {"--seed", Kind::Seed, "N           seed every random generator with N"},
    {"--clock", Kind::Clock, "\"yyyy-MM-dd HH:mm:ss\"  start the wall clock at this time"},
    {"--scene", Kind::Text,
     "NAME       start this scene (\"reef-check\": the engine's check scene)"},
    {"--reset", Kind::Flag, "           delete the save and the settings, then start"},
    {"--renderer", Kind::Text, "gl|software  draw with OpenGL or SDL's software renderer"},
    {"--bench-frames", Kind::Count,
     "N    print FIRST_FRAME, then N unpaced frames of the first interactive screen: FRAMES, ALLOCS, PSS_KB, SCENE; quit"},
    {"--help", Kind::Flag, "            show this help"},
    {"--version", Kind::Flag, "         show the version"},
};

// Stores one engine value and returns the problem, or "" when it was accepted. A name without a
// branch here passes silently.
std::string Apply(AppOptions& o, std::string_view name, const std::string& v) {
    if (name == "--data-dir")
        o.dataDir = v;
    else if (name == "--content")
        o.contentDir = v;
    else if (name == "--script")
        o.scriptFile = v;
    else if (name == "--screenshot")
        o.screenshotFile = v;
    else if (name == "--scene")
        o.scene = v;
    else if (name == "--renderer") {
        if (v != "gl" && v != "software")
            return fmt::format("--renderer is \"gl\" or \"software\", not \"{}\"", v);
        o.renderer = v;
    } else if (name == "--bench-frames") {
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // from_chars stops at the first character that isn't a digit, so comparing p with the end
        // refuses "12x"; a number too large for int comes back in ec.
        if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > 1000000)
            return fmt::format("--bench-frames needs a count from 1 to 1000000, not \"{}\"", v);
        o.benchFrames = n;
    }
    else if (name == "--seed") {
        uint64_t s = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
        // Parsing into an unsigned type also refuses a sign: "-5" fails here, as does
        // 18446744073709551616, one past the largest seed.
        if (ec != std::errc() || p != v.data() + v.size())
            return fmt::format("--seed needs a whole number, not \"{}\"", v);
        o.seed = s;
    } else if (name == "--clock") {
        auto t = ParseDateTime(v);
        if (!t)
            return fmt::format(
                "--clock needs a date and time like \"2021-09-05 20:38:16\", not \"{}\"", v);
        // A year of room: times written later in the run (the leave time) stay readable.
        if (t->year > kLastClockYear)
            return fmt::format("--clock must lie in the year {} or earlier, not \"{}\"",
                               kLastClockYear, v);
        o.clock = *t;
    }
    // Only the plain text options get this far with an empty value ("--data-dir="); the renderer,
    // count, seed and clock branches have already returned their own message.
    if (v.empty()) return fmt::format("{} needs a value", name);
    return {};
}

}  // namespace

OptionsResult ParseAppOptions(const std::vector<std::string>& args, std::span<const AppOption> own) {
    OptionsResult r;
    AppOptions& o = r.options;
    // Word 0 is the program. A repeated option overwrites the earlier one: "--seed 1 --seed 2"
    // leaves 2.
    for (size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--data-dir=a=b" gives the value "a=b".
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        const OptionDef* def = nullptr;
        for (const auto& d : kOptions)
            if (arg == d.name) def = &d;
        const AppOption* mine = nullptr;
        if (!def)
            for (const AppOption& d : own)
                if (arg == d.name) mine = &d;
        if (!def && !mine) {
            r.error = fmt::format("unknown option \"{}\"", args[i]);
            return r;
        }
        if (mine && mine->value.empty()) {
            // Tests for the presence of '=', not for text after it: "--flag=" is refused too.
            if (inlineValue) {
                r.error = fmt::format("{} takes no value", arg);
                return r;
            }
            o.extra[arg] = "";
            continue;
        }
        if (def && def->kind == Kind::Flag) {
            if (inlineValue) {
                r.error = fmt::format("{} takes no value", arg);
                return r;
            }
            if (arg == "--headless") o.headless = true;
            if (arg == "--reset") o.reset = true;
            if (arg == "--help") o.help = true;
            if (arg == "--version") o.version = true;
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // An option word is never a value: "--data-dir --headless" lacks its folder.
            value = args[++i];
        } else {
            r.error = fmt::format("{} needs a value", arg);
            return r;
        }
        std::string e;
        if (def)
            e = Apply(o, arg, value);
        else if (value.empty())
            e = fmt::format("{} needs a value", arg);
        else if (mine->check)
            e = mine->check(value);
        if (!e.empty()) {
            r.error = e;
            return r;
        }
        // Reached only after the check passed, so `extra` holds no refused value.
        if (mine) o.extra[arg] = value;
    }
    return r;
}

OptionsResult ParseAppOptions(int argc, char** argv, std::span<const AppOption> own) {
    return ParseAppOptions(std::vector<std::string>(argv, argv + argc), own);
}

std::string AppUsage(const std::string& program, std::span<const AppOption> own) {
    std::string s = fmt::format("usage: {} [options]\n\n", program);
    for (const auto& d : kOptions) s += fmt::format("  {} {}\n", d.name, d.help);
    for (const AppOption& d : own) {
        bool engine = false;
        for (const auto& e : kOptions) engine = engine || d.name == e.name;
        // The parser finds the engine's option first, so an own one of the same name could never
        // be given and isn't listed.
        if (engine) continue;
        // In the engine's column: its descriptions start 21 characters in.
        std::string left = "  " + d.name + (d.value.empty() ? "" : " " + d.value);
        // "  --lang zh|en" is 14 characters and gets 7 spaces; from 19 characters on, two spaces
        // keep the description apart even if it leaves the column.
        left.append(left.size() < 19 ? 21 - left.size() : 2, ' ');
        s += left + d.help + "\n";
    }
    return s;
}

}  // namespace reef
