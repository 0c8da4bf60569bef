/*
 * Feeds command lines to the option parser and checks the values it reads or the error text it
 * returns. The parser reports trouble through that text, so an empty error means the line was
 * accepted. One helper adds the program name, and the tests then cover the accepted forms, the
 * refused ones, the defaults and the usage text.
 */
#include "platform/app/app_options.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

// ParseAppOptions expects the program name first, as in argv, so it is put in front here and the
// tests list just the options. The list is taken by value because it is changed.
OptionsResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "fishmerge");
    return ParseAppOptions(args);
}

TEST(AppOptions, ReadsEveryOptionInBothForms) {
    // Mixes the two ways of giving a value, as the next word and after an equals sign, and places
    // flags without values between them.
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
    // Stops the test when no clock was read, since the next line looks into the optional.
    ASSERT_TRUE(o.clock);
    EXPECT_EQ((*o.clock), (DateTime{2021, 9, 5, 20, 38, 16, 0}));
    EXPECT_TRUE(o.reset);
    EXPECT_EQ(o.scene, "reef-check");
    EXPECT_FALSE(o.help);
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
    EXPECT_FALSE(o.fps);
    EXPECT_TRUE(Parse({"--fps"}).options.fps);
    // A flag takes no value, so giving it one is an error and not simply ignored.
    EXPECT_NE(Parse({"--fps=1"}).error, "");
}

TEST(AppOptions, RefusesWhatItDoesNotUnderstand) {
    // The rows cover unknown and bare words, missing or empty values, numbers with a sign or
    // trailing letters, a day that is not in the calendar, a count too large for 32 bits, and
    // names outside the allowed sets, where upper case counts as different.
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
        {"--lang", "fr"},
        {"--lang", "EN"},
        {"--lang="},
    };
    for (const auto& args : bad) EXPECT_NE(Parse(args).error, "") << args[0];
}

// An option word is never taken as the value of the option before it; a clock leaves a year
// of room before the calendar ends, so the times the run writes can be read back.
TEST(AppOptions, OptionWordsAreNoValuesAndClocksEndIn9998) {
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
        // Rows with an empty text must parse without error; the others need to contain just the
        // given part, so the wording around it may change.
        if (*c.error)
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
        else
            EXPECT_EQ(r.error, "") << c.args[0];
    }
    // After an equals sign the value is plain, so it may start with two dashes, and the flag
    // behind it is still read as a flag.
    EXPECT_EQ(Parse({"--data-dir=--odd", "--headless"}).options.dataDir, "--odd");
    EXPECT_TRUE(Parse({"--data-dir=--odd", "--headless"}).options.headless);
}

TEST(AppOptions, MeasuringOptions) {
    auto r = Parse({"--renderer", "gl", "--bench-frames=300"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.renderer, "gl");
    EXPECT_EQ(r.options.benchFrames, 300);
    EXPECT_EQ(Parse({"--renderer=software"}).options.renderer, "software");
    // An empty renderer and a frame count of 0 are what a caller sees when the option was not
    // given. The count 0 cannot be asked for, as the parser refuses it.
    EXPECT_EQ(Parse({}).options.renderer, "");
    EXPECT_EQ(Parse({}).options.benchFrames, 0);
}

TEST(AppOptions, Language) {
    EXPECT_EQ(Parse({"--lang", "en"}).options.lang, "en");
    EXPECT_EQ(Parse({"--lang=zh"}).options.lang, "zh");
    EXPECT_EQ(Parse({}).options.lang, "");
    // The message has to name the allowed languages, not just refuse the wrong one.
    EXPECT_NE(Parse({"--lang", "de"}).error.find("\"zh\" or \"en\""), std::string::npos);
}

TEST(AppOptions, UsageNamesEveryOption) {
    std::string u = AppUsage("fishmerge");
    // This list is kept by hand; a new option is checked against the usage text once it is added
    // here.
    for (const char* o : {"--data-dir", "--content", "--headless", "--script", "--screenshot",
                          "--seed", "--clock", "--reset", "--help", "--version", "--renderer",
                          "--bench-frames", "--lang"})
        EXPECT_NE(u.find(o), std::string::npos) << o;
}

}  // namespace
