// Generated atlases: exactly the sprite names the game asks for, every rectangle inside
// its image, sane pivots and nine-slice borders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "content/content_files.h"

namespace {

using content_test::ContentDir;
using content_test::ReadPngSize;
using Names = std::set<std::string>;

// Both ends are included. Padding applies only below ten, so ("lv", 1, 34, true) gives "lv01" to
// "lv09", then "lv10" to "lv34". A range whose first exceeds its last gives an empty set.
Names Numbered(const std::string& prefix, int first, int last, bool twoDigits) {
    Names n;
    for (int i = first; i <= last; ++i)
        n.insert(prefix + (twoDigits && i < 10 ? "0" : "") + std::to_string(i));
    return n;
}

// The pictures "lv01" to "lv34" plus five variants, "lv35_0" to "lv35_4", make 39 names.
Names BigPictures() {
    Names n = Numbered("lv", 1, 34, true);
    for (const auto& d : Numbered("lv35_", 0, 4, false)) n.insert(d);
    return n;
}

// Every interface sprite the screens and windows are built from.
const Names kUiSprites = {
    "logo",           "grid_panel",  "pool_bg",           "cell_empty",  "cell_highlight", "cell_hover", "guide_hand", "bar_fill_pill", "bar_fill_green_pill",
    "cell_cover",     "cell_lock",   "icon_lock",         "level_tag",   "btn_out",
    "btn_back",       "btn_buy",     "btn_shop",          "btn_map",     "btn_set",
    "btn_auto",       "btn_speed",   "btn_delete",        "btn_tx",      "btn_activity",
    "btn_levelup_rp", "btn_cash_tx", "btn_auto_close",    "icon_coin",   "icon_cash",
    "icon_redpacket", "icon_speed",  "icon_clock",        "icon_music",  "icon_sound",
    "chest_closed",   "chest_open",  "coin_fish",         "coin_pile",   "redpacket_big",
    "counter_bg",     "panel",       "panel_title",       "panel_inner", "row_bg",
    "btn_close",      "btn_green",   "btn_yellow",        "btn_grey",    "toggle_on",
    "toggle_off",     "tier_btn",    "tier_btn_selected", "tab_on",      "tab_off",
    "bar_bg",         "bar_fill",    "bar_fill_green",    "tip_bg",      "bubble_speech",
    "light_rays",     "mask_white",  "fx_sparkle",        "fx_star",     "fx_bubble",
    "fx_coin",        "fx_glow",     "fx_splash"};

// Loads an atlas index and checks its image and every sprite; returns the names.
Names CheckAtlas(const std::filesystem::path& index) {
    const std::string text = content_test::ReadFile(index);
    EXPECT_FALSE(text.empty()) << index;
    // EXPECT only records a failure and carries on, and ASSERT cannot be used in a function that
    // returns a value. Without this return, parsing the empty text would throw.
    if (text.empty()) return {};
    const auto json = nlohmann::json::parse(text);
    // The index names its image relative to its own folder.
    const auto image = ReadPngSize(index.parent_path() / json.at("image").get<std::string>());
    // ReadPngSize gives 0 by 0 both for a file it cannot read and for one that is not a PNG, so
    // one check covers both.
    EXPECT_GT(image.width, 0) << index << ": image missing or not a PNG";
    Names names;
    for (const auto& s : json.at("sprites")) {
        const std::string name = s.at("name");
        // The insert reports whether the name was new. A repeat has to be caught here, because the
        // set returned to the caller would hide it.
        EXPECT_TRUE(names.insert(name).second) << index << ": duplicate sprite " << name;
        const int x = s.at("x"), y = s.at("y"), w = s.at("w"), h = s.at("h");
        EXPECT_GT(w, 0) << name;
        EXPECT_GT(h, 0) << name;
        EXPECT_GE(x, 0) << name;
        EXPECT_GE(y, 0) << name;
        // The right and top limits are exclusive: a sprite at x = 960 with width 64 exactly fits
        // an image 1024 wide.
        EXPECT_LE(x + w, image.width) << index << ": " << name << " leaves the image";
        EXPECT_LE(y + h, image.height) << index << ": " << name << " leaves the image";
        if (s.contains("pivot")) {
            for (double p : s["pivot"]) {
                // Pivots are fractions of the sprite's size, not pixels.
                EXPECT_GE(p, 0.0) << name;
                EXPECT_LE(p, 1.0) << name;
            }
        }
        if (s.contains("border")) {
            const auto& b = s["border"];  // left, bottom, right, top
            EXPECT_EQ(b.size(), 4u) << name;
            for (int v : b) EXPECT_GE(v, 0) << name;
            // Opposite borders may meet but not overlap: in a sprite 64 wide, 32 + 32 passes and
            // 40 + 32 fails.
            EXPECT_LE(b[0].get<int>() + b[2].get<int>(), w) << name;
            EXPECT_LE(b[1].get<int>() + b[3].get<int>(), h) << name;
        }
    }
    // Returned even after failed checks, so the caller still compares the names.
    return names;
}

TEST(Atlases, EachHoldsExactlyTheSpritesTheGameNeeds) {
    const struct {
        const char* path;
        Names expected;
    } cases[] = {
        {"atlas/fish_icons.json", Numbered("", 0, 33, false)},
        {"atlas/fish_jump.json", Numbered("", 0, 33, false)},
        {"atlas/fish_big.json", BigPictures()},
        {"atlas/ui.json", kUiSprites},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Comparing whole sets catches a missing sprite and an unexpected one alike.
        EXPECT_EQ(CheckAtlas(ContentDir() / c.path), c.expected);
    }
}

TEST(Atlases, HigherFishGetLargerIcons) {
    const auto json =
        nlohmann::json::parse(content_test::ReadFile(ContentDir() / "atlas/fish_icons.json"));
    // The keys are text, so the map sorts "10" before "2". The loop below therefore builds each
    // name from a number instead of walking the map.
    std::map<std::string, int> width;
    for (const auto& s : json.at("sprites")) width[s.at("name")] = s.at("w");
    // Needed beside the loop, which lets neighbours be equal and would pass if all icons had the
    // same width.
    EXPECT_LT(width.at("0"), width.at("33"));
    for (int i = 1; i < 34; ++i)
        EXPECT_LE(width.at(std::to_string(i - 1)), width.at(std::to_string(i)));
}

TEST(Atlases, PanelsAndBarsAreNineSliced) {
    const auto json = nlohmann::json::parse(content_test::ReadFile(ContentDir() / "atlas/ui.json"));
    Names sliced;
    for (const auto& s : json.at("sprites")) {
        // A sprite without a border entry counts as four zeros, which means not sliced.
        const auto& b = s.value("border", std::vector<int>{0, 0, 0, 0});
        // One side above zero is enough, so a bar sliced only at left and right qualifies.
        if (b[0] + b[1] + b[2] + b[3] > 0) sliced.insert(s.at("name"));
    }
    // These must be sliced; other sprites may be as well without failing the test.
    for (const char* name :
         {"panel", "bar_bg", "bar_fill", "btn_green", "btn_yellow", "btn_grey", "tip_bg"})
        EXPECT_TRUE(sliced.count(name)) << name;
}

TEST(Backgrounds, PortraitFullScreen) {
    for (const char* path : {"ui/bg_main.png", "ui/bg_loading.png"}) {
        // A missing or unreadable picture comes back as 0 by 0 and fails both comparisons.
        const auto size = ReadPngSize(ContentDir() / path);
        EXPECT_EQ(size.width, 1080) << path;
        EXPECT_EQ(size.height, 1920) << path;
    }
}

}  // namespace
