/*
 * Feeds command lines to the option parser and checks the parsed values, the error text and the
 * usage text. A result has an empty error when the line was accepted, and otherwise a message that
 * says what was refused. Parse covers the engine's options alone; a program with options of its
 * own passes them as a second argument and reads them back by name through Has and Value.
 */
#include "platform/app/app_options.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

// The parser expects the program's name as the first word, as in argv, and skips it; a plain word
// further on, such as "game.txt", is refused.
OptionsResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "fishmerge");
    return ParseAppOptions(args);
}

TEST(AppOptions, ReadsEveryOptionInBothForms) {
    auto r = Parse({"--data-dir", "/tmp/d", "--content=/c", "--headless", "--script", "s.txt",
                    "--screenshot", "a.png", "--seed=42", "--scene", "reef-check", "--clock",
                    "2021-09-05 20:38:16", "--reset"});
    ASSERT_EQ(r.error, "");
    const AppOptions& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.screenshotFile, "a.png");
    EXPECT_EQ(o.seed, 42u);
    ASSERT_TRUE(o.clock);
    EXPECT_EQ((*o.clock), (DateTime{2021, 9, 5, 20, 38, 16, 0}));
    EXPECT_TRUE(o.reset);
    EXPECT_EQ(o.scene, "reef-check");
    EXPECT_FALSE(o.help);
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
    EXPECT_TRUE(o.extra.empty());
}

TEST(AppOptions, RefusesWhatItDoesNotUnderstand) {
    // Each line holds one mistake. 30 February is well formed but no date, and 99999999999 does
    // not fit a 32-bit int, whose largest value is 2147483647.
    const std::vector<std::vector<std::string>> bad = {
        {"--headles"},
        {"game.txt"},
        {"--script"},
        {"--seed", "-3"},
        {"--seed", "12x"},
        {"--clock", "yesterday"},
        {"--clock", "2021-02-30 10:00:00"},
        {"--headless=1"},
        {"--data-dir="},
        {"--renderer", "vulkan"},
        {"--renderer="},
        {"--bench-frames", "0"},
        {"--bench-frames", "-5"},
        {"--bench-frames", "10x"},
        {"--bench-frames", "99999999999"},
        {"--lang", "en"},  // the fish game's option, not the engine's
        {"--fps"},
    };
    for (const auto& args : bad) EXPECT_NE(Parse(args).error, "") << args[0];
}

// An option word is never taken as the value of the option before it; a clock leaves a year
// of room before the calendar ends, so the times the run writes can be read back.
TEST(AppOptions, OptionWordsAreNoValuesAndClocksEndIn9998) {
    // As a separate word, a value may start with one dash but not with two; joined by =, "--odd"
    // is taken as well. The last second of 9998 is the latest clock accepted.
    struct Case {
        std::vector<std::string> args;
        const char* error;  // part of the message; "" when the line is fine
    } cases[] = {
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--script", "--seed", "3"}, "--script needs a value"},
        {{"--scene", "--reset"}, "--scene needs a value"},
        {{"--clock", "9999-01-01 00:00:00"}, "9998 or earlier"},
        {{"--clock", "9999-12-31 23:59:59"}, "9998 or earlier"},
        {{"--clock", "9998-12-31 23:59:59"}, ""},
        {{"--data-dir=--odd", "--headless"}, ""},
        {{"--data-dir", "-odd"}, ""},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.args);
        // An expected text of "" starts with the zero character, so the test is false and the
        // error must be empty. Any other text need only occur somewhere in the message.
        if (*c.error)
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
        else
            EXPECT_EQ(r.error, "") << c.args[0];
    }
    EXPECT_EQ(Parse({"--data-dir=--odd", "--headless"}).options.dataDir, "--odd");
    EXPECT_TRUE(Parse({"--data-dir=--odd", "--headless"}).options.headless);
}

TEST(AppOptions, MeasuringOptions) {
    auto r = Parse({"--renderer", "gl", "--bench-frames=300"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.renderer, "gl");
    EXPECT_EQ(r.options.benchFrames, 300);
    EXPECT_EQ(Parse({"--renderer=software"}).options.renderer, "software");
    // Absent options leave an empty renderer and 0 frames. Both are refused when given, so these
    // defaults cannot be mistaken for a request.
    EXPECT_EQ(Parse({}).options.renderer, "");
    EXPECT_EQ(Parse({}).options.benchFrames, 0);
}

// A program's own options: flags and values in both forms, their own checks, beside the
// engine's (which they never replace).
TEST(AppOptions, TheProgramsOwnOptions) {
    // An entry with an empty value is a flag; otherwise the value text names the argument in the
    // usage. A check returns "" to accept or else the message to report, and {} leaves the value
    // unchecked, though it still may not be empty.
    const std::vector<AppOption> own = {
        {.name = "--level", .value = "N", .help = "start at level N",
         .check = [](const std::string& v) { return v == "7" || v == "9" ? "" : "--level is 7 or 9, not " + v; }},
        {.name = "--cheat", .value = "", .help = "unlock everything", .check = {}},
        {.name = "--note", .value = "TEXT", .help = "a note", .check = {}},
        {.name = "--seed", .value = "", .help = "must not shadow the engine's", .check = {}},
    };
    // The program's own words are no values either, so --level does not swallow --cheat. A bare
    // --seed fails although it is declared above as a flag, because the engine's --seed is the one
    // that is read.
    struct Case {
        std::vector<std::string> args;
        const char* error;  // part of the message; "" when the line is fine
    } cases[] = {
        {{"--level", "7", "--cheat", "--note=hi", "--headless"}, ""},
        {{"--level=9"}, ""},
        {{"--level", "8"}, "--level is 7 or 9, not 8"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "--cheat"}, "--level needs a value"},
        {{"--note="}, "--note needs a value"},
        {{"--cheat=1"}, "--cheat takes no value"},
        {{"--seed", "5"}, ""},
        {{"--seed"}, "--seed needs a value"},
        {{"--other"}, "unknown option"},
    };
    for (const Case& c : cases) {
        auto args = c.args;
        args.insert(args.begin(), "game");
        auto r = ParseAppOptions(args, own);
        if (*c.error)
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
        else
            EXPECT_EQ(r.error, "") << c.args[0];
    }
    auto r = ParseAppOptions({"game", "--level", "7", "--cheat", "--note=hi", "--seed", "5"}, own);
    EXPECT_EQ(r.options.Value("--level"), "7");
    EXPECT_TRUE(r.options.Has("--cheat"));
    // A flag has no value, and Value also gives "" for an option that was not passed, so only Has
    // tells the two apart.
    EXPECT_EQ(r.options.Value("--cheat"), "");
    EXPECT_EQ(r.options.Value("--note"), "hi");
    EXPECT_FALSE(r.options.Has("--seed")) << "the engine's --seed";
    EXPECT_EQ(r.options.seed, 5u);
    EXPECT_FALSE(r.options.Has("--other"));
    EXPECT_EQ(r.options.Value("--other"), "");
}

TEST(AppOptions, UsageNamesEveryOptionAndTheProgram) {
    const std::vector<AppOption> own = {{.name = "--level", .value = "N", .help = "start at level N", .check = {}}};
    std::string u = AppUsage("tap_counter", own);
    EXPECT_TRUE(u.starts_with("usage: tap_counter [options]"));
    // The last entry pins the layout of a whole line too: name, value, padding, help and line
    // break.
    for (const char* o : {"--data-dir", "--content", "--headless", "--script", "--screenshot",
                          "--seed", "--clock", "--reset", "--help", "--version", "--renderer",
                          "--bench-frames", "  --level N          start at level N\n"})
        EXPECT_NE(u.find(o), std::string::npos) << o;
    EXPECT_EQ(AppUsage("x").find("--lang"), std::string::npos) << "the fish game's options are its own";
    EXPECT_EQ(AppUsage("x").find("--fps"), std::string::npos);
}

}  // namespace
