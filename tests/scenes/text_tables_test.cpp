// The game's texts: every Chinese text has its English one, and every text a player sees
// comes from the tables (or is a figure), in the running game and in the sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "localization/i18n_roll_format.h"
#include "localization/i18n_text.h"
#include "platform/app/ui_bridge.h"
#include "window_fixture.h"

using BrinUtils::I18n::I18N;
using BrinUtils::I18n::I18NText;
using BrinUtils::I18n::LanguageCode;

namespace {

// The scene tests below share this fixture for its label walk. StartAt has to run first, because
// the walk reads the labels active in the engine at that moment, those of an open window together
// with the main screen behind it.
class TextTablesTest : public WindowFixture {
  protected:
    // Each active label either shows its key's text or a figure ("+1.2K", "LV.3", "12:05").
    void ExpectEveryLabelFromTheTables(const char* where) {
        // The set has capitals but no small letters, so "LV.3" passes as a figure while "Shop" has
        // to come from a table. The pattern works on bytes: ×, ≈ and ¥ add theirs to the set, but
        // no lead byte from E4 to E9, so a Chinese word cannot match.
        static const std::regex figure(R"(^[-+xX×≈¥$.,:/%0-9 A-Z\n]*$)");
        const bool chinese = I18N::Instance()->gameLang() == LanguageCode::ZH;
        int keyed = 0;
        for (const reef::ActiveText& t : reef::ActiveTextLabels(engine)) {
            // Chinese texts fit their boxes: only translations shrink.
            if (reef::Node* n = chinese ? engine.FindNode(t.path) : nullptr)
                if (auto* label = n->GetComponent<reef::TextLabel>(); label && label->BestFit())
                    EXPECT_EQ(label->Typeset().fontSize, label->FontSize())
                        << where << ": " << t.path << " \"" << t.text << "\" shrinks";
            if (t.text.empty() || std::regex_match(t.text, figure)) continue;
            reef::Node* n = engine.FindNode(t.path);
            auto* i18n = n ? n->GetComponent<I18NText>() : nullptr;
            // Such a label's text is filled in while it runs, so neither its text nor a key is
            // checked here, and it does not count towards the total below.
            if (n && n->GetComponent<BrinUtils::I18n::I18NRollFormat>()) continue;  // its template is
            // For a label with a key it is enough that the key exists. The shown text is not
            // compared with the table's.
            if (i18n && !i18n->Key().empty()) {
                EXPECT_TRUE(I18N::Instance()->HasKey(i18n->Key())) << where << ": " << t.path;
                ++keyed;
                continue;
            }
            // A fish's name is the text of the fish table.
            bool fishName = false;
            // Ids 0 to 38 are the 39 fish. The comparison is by ending, so a label may put
            // something in front of the name. The lookup uses the language now in force.
            for (int id = 0; id < 39 && !fishName; ++id)
                fishName = t.text.ends_with(I18N::Instance()->GetValue("Fish", id, "name", "?"));
            // An expectation rather than an assertion, so one run reports each stray label on the
            // screen instead of stopping at the first.
            EXPECT_TRUE(fishName) << where << ": " << t.path << " shows \"" << t.text
                                  << "\", which is no text of the tables";
        }
        // A walk that found no labels would pass without checking anything. At least 11 labels
        // with keys must have been seen.
        EXPECT_GT(keyed, 10) << where << ": the screen's labels were walked";
    }
};

// Checks the keys in both directions, then holds the fish names against the configuration, which
// is a separate source of the same names.
TEST_F(TextTablesTest, EveryChineseTextHasAnEnglishOne) {
    StartAt(0);
    I18N* i18n = I18N::Instance();
    const auto* zh = i18n->Table(LanguageCode::ZH);
    const auto* en = i18n->Table(LanguageCode::EN);
    // Both tables are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(zh && en);
    EXPECT_GT(zh->size(), 100u) << "the word file and the fish names";
    for (const auto& [key, text] : *zh) {
        EXPECT_FALSE(text.empty()) << key << " has an empty Chinese text";
        auto it = en->find(key);
        // The text is read only when the key was found, as the end iterator must not be
        // dereferenced.
        EXPECT_TRUE(it != en->end() && !it->second.empty()) << key << " has no English text";
    }
    for (const auto& [key, text] : *en)
        EXPECT_TRUE(zh->contains(key)) << key << " is English only";
    // The fish names of the tables are those of the fish configuration.
    for (int row = 2; row < 41; ++row) {
        // Rows 2 to 40 become indexes 0 to 38. The name is looked up by the record's own fishId,
        // not by the index, so the two need not run in the same order.
        const CSVFishData fish = ConfigManager::GetFishDataForIndex(row - 2);
        EXPECT_EQ(i18n->GetValue("Fish", fish.fishId, "name", ""), fish.name);
    }
}

// Follows a player who switches the language in the settings window. The order matters: the main
// screen is read while the window is still open, which shows that its labels change without being
// rebuilt.
TEST_F(TextTablesTest, ChineseIsTheDefaultAndEnglishFollowsAtOnce) {
    StartAt(3);
    EXPECT_EQ(I18N::Instance()->gameLang(), LanguageCode::ZH);
    EXPECT_EQ(Text("//shop/caption"), "商店");
    EXPECT_EQ(Text("//mixCountTex"), "再合成8次获得红包");
    ExpectEveryLabelFromTheTables("main screen, Chinese");
    Click("//set");
    ExpectEveryLabelFromTheTables("settings, Chinese");
    EXPECT_EQ(Text("//languageBtn/text"), "中文");
    Click("//languageBtn");
    EXPECT_EQ(I18N::Instance()->gameLang(), LanguageCode::EN);
    EXPECT_EQ(reef::Settings::GetString(I18N::GAME_LANG), "EN") << "the choice is kept";
    EXPECT_EQ(Text("//languageBtn/text"), "English");
    EXPECT_EQ(Text("//shop/caption"), "Shop") << "the main screen behind follows at once";
    EXPECT_EQ(Text("//mixCountTex"), "8 more merges for a red packet");
    ExpectEveryLabelFromTheTables("settings, English");
    // The path starts at the settings window's root, so that the close button found is that
    // window's own.
    Click("//UISetting(Clone)//close");
    // The closing window needs these frames to go away, or its labels would still be part of the
    // next walk.
    engine.RunFrames(60);
    ExpectEveryLabelFromTheTables("main screen, English");
    Click("//shop");
    engine.RunFrames(30);
    // The shop is first opened after the switch, so this covers a window built in English, not one
    // translated while open.
    EXPECT_EQ(Text("//UIShop(Clone)//item0/name"), "Fry");
}

// Walks seven windows in two languages, 14 walks in all, each over the main screen the window was
// opened from.
TEST_F(TextTablesTest, EveryWindowInBothLanguages) {
    StartAt(5);
    struct Window {
        const char* opener;
        const char* root;
    };
    // Each row pairs the button on the main screen with the name of the root node its window gets.
    const Window windows[] = {
        {"//shop", "UIShop(Clone)"},          {"//map", "UIFishMap(Clone)"},
        {"//activityBtn", "UIDragonActivity(Clone)"}, {"//TxPage", "UITXPage(Clone)"},
        {"//autoBtn", "UIAuoMix(Clone)"},     {"//levelUpRpBtn", "UILevelUpAward(Clone)"},
        {"//set", "UISetting(Clone)"},
    };
    for (LanguageCode lang : {LanguageCode::ZH, LanguageCode::EN}) {
        I18N::Instance()->setLanguage(lang);
        for (const Window& w : windows) {
            const std::string where = std::string(w.root) + ", " + std::string(LanguageName(lang));
            Click(w.opener);
            engine.RunFrames(90);
            // Without this stop, a window that failed to open would go unnoticed: the walk would
            // find enough labels on the main screen to pass.
            ASSERT_NE(Find(std::string("//") + w.root), nullptr) << where;
            ExpectEveryLabelFromTheTables(where.c_str());
            Click(std::string("//") + w.root + "//close");
            // The window must be gone before the next opener is clicked, so that it neither covers
            // the button nor adds its labels to the next walk.
            engine.RunFrames(90);
        }
    }
}

// A Chinese text written in the game's code would bypass the tables: the game's folders hold
// none outside comments and log lines.
TEST(TextTablesSources, NoChineseLiteralOutsideTheTables) {
    const std::filesystem::path src = std::filesystem::path(FM_TEST_SOURCE_DIR) / "src";
    const char* folders[] = {"game_state", "game_windows", "main_screen", "scenes/game",
                             "scenes/templates"};
    // Matches a three-byte UTF-8 character from U+4000 to U+9FFF: 中 is E4 B8 AD and matches, while
    // × is C3 97 and does not.
    static const std::regex cjk("[\xE4-\xE9][\x80-\xBF][\x80-\xBF]");
    int files = 0;
    for (const char* folder : folders) {
        // The iterator throws when a folder does not exist, so renaming one fails the test instead
        // of quietly skipping it.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                // Only what lies inside string literals, comments and log lines left out.
                if (line.find("Log::") != std::string::npos) continue;
                // Gathers the contents of the line's literals without their quotes: f("a", 1, "b")
                // leaves ab. The state starts afresh on each line.
                std::string literals;
                bool inString = false;
                for (size_t i = 0; i < line.size(); ++i) {
                    const char c = line[i];
                    // Two slashes start a comment only outside a string. A node path such as
                    // "//shop" is therefore still read to its end.
                    if (!inString && c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
                    // A quote right after a backslash belongs to the text and does not end the
                    // literal.
                    if (c == '"' && (i == 0 || line[i - 1] != '\\')) {
                        inString = !inString;
                        continue;
                    }
                    if (inString) literals += c;
                }
                EXPECT_FALSE(std::regex_search(literals, cjk))
                    << entry.path().lexically_relative(src).string() << ":" << number
                    << " writes a Chinese text in code: " << line;
            }
        }
    }
    // Guards against a scan that met hardly any sources and so had nothing to find.
    EXPECT_GT(files, 40);
}

}  // namespace
