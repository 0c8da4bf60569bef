// Skeletal figures Lv_1 … Lv_34: parse, armature "Armature", looping "run", and slots
// that point at existing bones and at regions of their own texture atlas.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "content/content_files.h"

namespace {

using content_test::ContentDir;
using content_test::ReadFile;

// The loop pairs each level's _ske.json with its _tex.json and _tex.png. ASSERT_ checks guard data
// that later lines depend on, and a failing one leaves the whole test, so the remaining levels go
// unchecked. EXPECT_ checks record the failure and carry on.
TEST(Rigs, EveryLevelHasAWorkingSwimFigure) {
    for (int level = 1; level <= 34; ++level) {
        const std::string name = "Lv_" + std::to_string(level);
        SCOPED_TRACE(name);
        const auto dir = ContentDir() / "skeleton";
        const std::string skeText = ReadFile(dir / (name + "_ske.json"));
        const std::string texText = ReadFile(dir / (name + "_tex.json"));
        ASSERT_FALSE(skeText.empty());
        ASSERT_FALSE(texText.empty());
        const auto ske = nlohmann::json::parse(skeText);
        const auto tex = nlohmann::json::parse(texText);
        EXPECT_EQ(ske.at("name"), name);
        EXPECT_EQ(tex.at("image"), name + "_tex.png");
        const auto image = content_test::ReadPngSize(dir / (name + "_tex.png"));
        std::set<std::string> regions;
        for (const auto& s : tex.at("sprites")) {
            regions.insert(s.at("name"));
            // The right and bottom edges may touch the image border but not pass it: x 90 with w
            // 10 fits an image 100 wide.
            EXPECT_LE(s.at("x").get<int>() + s.at("w").get<int>(), image.width);
            EXPECT_LE(s.at("y").get<int>() + s.at("h").get<int>(), image.height);
        }

        // Points into ske, which outlives it within this pass of the loop. If the name occurs
        // twice, the last match is used.
        const nlohmann::json* armature = nullptr;
        for (const auto& a : ske.at("armatures"))
            if (a.at("name") == "Armature") armature = &a;
        ASSERT_NE(armature, nullptr);

        std::set<std::string> bones;
        for (const auto& b : armature->at("bones")) {
            // Names are collected while reading, so a parent is found only if its bone came
            // earlier in the list. A bone without a parent is accepted as a root.
            if (b.contains("parent")) {
                EXPECT_TRUE(bones.count(b["parent"])) << "parent listed after " << b["name"];
            }
            bones.insert(b.at("name"));
        }
        EXPECT_TRUE(bones.count("body"));
        EXPECT_TRUE(bones.count("tail"));

        std::set<std::string> slots;
        for (const auto& s : armature->at("slots")) {
            slots.insert(s.at("name"));
            EXPECT_TRUE(bones.count(s.at("bone"))) << s;
            EXPECT_TRUE(regions.count(s.at("region"))) << s;
        }
        EXPECT_TRUE(slots.count("body"));
        EXPECT_TRUE(slots.count("tail"));

        const nlohmann::json* run = nullptr;
        for (const auto& a : armature->at("animations"))
            if (a.at("name") == "run") run = &a;
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->at("playTimes"), 0) << "swimming loops for ever";
        const double duration = run->at("duration");
        EXPECT_GT(duration, 0.0);
        std::set<std::string> animated;
        for (const auto& track : run->at("bones")) {
            EXPECT_TRUE(bones.count(track.at("bone")));
            animated.insert(track.at("bone"));
            double last = -1;
            // A field missing from a frame reads as 0 in the loop comparison below, so leaving it
            // out equals writing 0.
            const auto& frames = track.at("frames");
            // Must hold before front() and back() are used, and motion needs at least two keys.
            ASSERT_GE(frames.size(), 2u);
            for (const auto& f : frames) {
                // Starting from -1 lets the first key sit at 0. After that times must rise
                // strictly, so two keys at the same time fail.
                EXPECT_GT(f.at("t").get<double>(), last);
                last = f.at("t");
                EXPECT_LE(last, duration + 1e-9);
            }
            // A seamless loop ends where it starts.
            for (const char* field : {"x", "y", "rotation", "scaleX", "scaleY"})
                EXPECT_NEAR(frames.front().value(field, 0.0), frames.back().value(field, 0.0),
                            1e-6);
        }
        EXPECT_TRUE(animated.count("tail")) << "the tail wags";
        EXPECT_TRUE(animated.count("body")) << "the body sways";
    }
}

}  // namespace
