/*
 * Checks the translation service from its files to the text a caller receives: the language chosen
 * at the start, lookups with their fallbacks, warnings, and the events for language and font
 * changes. A typical test writes files with Config, may store a language, and then calls Start,
 * whose first access to the instance loads everything. Settings and files must therefore be ready
 * before Start, and a log capture must exist before the step whose messages it checks. The events
 * are static, so listeners are removed at the end of the test that added them.
 */
#include "localization/i18n.h"

#include "i18n_fixture.h"
#include "platform/core/log.h"

using namespace BrinUtils::I18n;
using reef::LogCapture;
using reef::LogLevel;
using reef::SystemLanguage;

using I18NTest = I18nFixture;

namespace {
// Adds one for an entry that has exactly this level and contains the text. Contains only answers
// yes or no and couldn't show that a warning came just once.
int Count(const LogCapture& log, LogLevel level, std::string_view text) {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.level == level && e.text.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST_F(I18NTest, StartLanguageFromStoreOrDevice) {
    struct Case {
        const char* name;
        bool langSave;
        const char* stored;  // nullptr: nothing stored
        SystemLanguage device;
        LanguageCode expected;
        const char* logged;
    };
    // The word file has EN, ZH and TW. A Korean device is mapped to EN directly, while a German
    // one gives DE, which has no table and is then replaced by EN. A stored name that is no
    // language leads to EN too, even on a Chinese device: the device is not asked again.
    const Case cases[] = {
        {"Korean device", true, nullptr, SystemLanguage::Korean, LanguageCode::EN,
         "本机语言是:Korean >EN"},
        {"generic Chinese device", true, nullptr, SystemLanguage::Chinese, LanguageCode::EN, ""},
        {"Traditional Chinese device", true, nullptr, SystemLanguage::ChineseTraditional,
         LanguageCode::TW, ""},
        {"Simplified Chinese device", true, nullptr, SystemLanguage::ChineseSimplified,
         LanguageCode::ZH, ""},
        {"stored TW", true, "TW", SystemLanguage::English, LanguageCode::TW, ""},
        {"stored KO without a KO table", true, "KO", SystemLanguage::English, LanguageCode::EN,
         "NOT SUPPORT LANG:KO USE:EN instead"},
        {"stored name that is no language", true, "Klingon", SystemLanguage::ChineseSimplified,
         LanguageCode::EN, ""},
        {"stored choice ignored without langSave", false, "TW",
         SystemLanguage::ChineseSimplified, LanguageCode::ZH, ""},
        {"German device, no DE table", true, nullptr, SystemLanguage::German, LanguageCode::EN,
         "NOT SUPPORT LANG:DE USE:EN instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, since the previous one ended by storing ZH.
        reef::Settings::OpenInMemory();
        if (c.stored) reef::Settings::SetString(I18N::GAME_LANG, c.stored);
        reef::AppServices::SetDeviceLanguage(c.device);
        Config(kWords, c.langSave);
        // Config has just rewritten the configuration under the same name, so the copy read for
        // the previous case must go. The word file is the same in all cases.
        reef::Resources::ClearCache();
        // Start keeps an engine that exists, so it has to be deleted and set to null for the
        // language to be picked again.
        delete engine;
        engine = nullptr;
        LogCapture log;
        I18N* i18n = Start();
        EXPECT_EQ(i18n->gameLang(), c.expected);
        // The fallback "none" tells a missing key from a stored one, so a start that wrote its
        // pick would be noticed.
        EXPECT_EQ(reef::Settings::GetString(I18N::GAME_LANG, "none"), c.stored ? c.stored : "none")
            << "the start's pick is applied, not stored";
        i18n->setLanguage(LanguageCode::ZH);
        EXPECT_EQ(reef::Settings::GetString(I18N::GAME_LANG, "none"), "ZH")
            << "a choice is stored with or without langSave";
        // An empty text means that the case makes no claim about the log.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged));
        }
    }
}

TEST_F(I18NTest, LookupsFallBackFillAndBreakLines) {
    Config(kWords);
    reef::Settings::SetString(I18N::GAME_LANG, "ZH");
    I18N* i18n = Start();
    // The expected texts below are the Chinese ones, so going on in another language would only
    // add misleading failures.
    ASSERT_EQ(i18n->gameLang(), LanguageCode::ZH);
    struct Case {
        const char* key;
        std::vector<std::string> params;
        const char* defText;
        const char* expected;
    };
    // The parameters are strings, yet number formats apply: 7 as D3 is 007, and 12345.67 is 12,346
    // as N0 and 12345.7 as F1. The width 4 puts "ab" to the right and -4 to the left. Without
    // parameters the {0} stays in the text. An empty key gives an empty text, not the default.
    const Case cases[] = {
        {"start", {}, "", "开始"},  // the first row with a key wins over the later "再来"
        {"onlyEn", {}, "", "English only"},
        {"blankZh", {}, "", "Blank"},  // an empty cell is not a translation
        {"multi", {}, "", "一\n二"},
        {"remain", {"20"}, "", "今日剩余20次"},
        {"remain", {}, "", "今日剩余{0}次"},
        {"padded", {"ab", "7"}, "", "[  ab][ab  ]007"},
        {"money", {"12345.67"}, "", "12,346元 12345.7"},
        {"nowhere", {}, "fallback", "fallback"},
        {"", {}, "unused", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(i18n->GetValue(c.key, c.params, std::string_view(c.defText)), c.expected);
    }
    EXPECT_EQ(i18n->GetValue("start"), "开始");
    EXPECT_EQ(i18n->GetValue("nowhere", "x"), "x");
    EXPECT_TRUE(i18n->HasKey("start"));
    // HasKey looks at the current language alone, so it says no here although GetValue finds the
    // English text for the same key.
    EXPECT_FALSE(i18n->HasKey("onlyEn"));
    EXPECT_FALSE(i18n->HasKey("note")) << "a column titled with no language is not read";

    i18n->setLanguage("TW");
    EXPECT_EQ(i18n->GetValue("start"), "開始");
    i18n->setLanguage("Klingon");
    EXPECT_EQ(i18n->gameLang(), LanguageCode::TW) << "a name that is no member changes nothing";
    LogCapture log;
    // KO is a known language without a table, so the default takes over. The unknown name above is
    // different: it leaves the language as it was.
    i18n->setLanguage(LanguageCode::KO);
    EXPECT_EQ(i18n->gameLang(), LanguageCode::EN);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Language KO not recognized! Using default language."));
}

TEST_F(I18NTest, MissingTextIsReportedOncePerKey) {
    Config(kWords);
    reef::Settings::SetString(I18N::GAME_LANG, "ZH");
    I18N::_defaultLang = LanguageCode::EN;
    I18N* i18n = Start();
    LogCapture log;
    // Three lookups of the same two keys: one is answered in English, the other by the caller's
    // default. Both keep giving their text after the warning has been used up.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i18n->GetValue("onlyEn"), "English only");
        EXPECT_EQ(i18n->GetValue("gone", "d"), "d");
    }
    EXPECT_EQ(Count(log, LogLevel::Warning, "onlyEn has no ZH text; the EN one is shown"), 1);
    EXPECT_EQ(Count(log, LogLevel::Warning, "goneis not find"), 1);
}

TEST_F(I18NTest, SectionAndListFiles) {
    // The second row gives a column's language: name is ZH and desc has none. A row can be found
    // by id or by key, and the one without a key by id only. Both sword and axe have id 3, so
    // Item.3.name is met twice; the first stays, while axe is still found by its key.
    Write("i18n/Item.csv",
          "id,key,name,desc\r\n"
          ",,ZH,\r\n"
          "3,sword,剑,锋利\r\n"
          "4,,盾,\r\n"
          "3,axe,斧,\r\n");
    // The line ends are mixed on purpose. The lone \r after Title must end the line, or the XX
    // text would become part of the title. A line without a tab is skipped, and a language with an
    // empty text doesn't create the key.
    Config(kWords, true, "^title\r\nZH\t标题\nEN\tTitle\rXX\tignored\nno tab here\n^empty\nZH\t\n",
           "[\"i18n/Item\"]");
    reef::Settings::SetString(I18N::GAME_LANG, "ZH");
    // Created before Start because the duplicate is reported while the files are loaded.
    LogCapture log;
    I18N* i18n = Start();
    EXPECT_EQ(i18n->GetValue("^title"), "标题");
    EXPECT_EQ(i18n->GetValue("Item", "sword", "name", ""), "剑");
    EXPECT_EQ(i18n->GetValue("Item", 3, "name"), "剑");
    EXPECT_EQ(i18n->GetValue("Item", 4, "name"), "盾");
    EXPECT_EQ(i18n->GetValue("Item", "axe", "name", ""), "斧");
    EXPECT_EQ(i18n->GetValue("Item", 9, "name", "none"), "none");
    EXPECT_FALSE(i18n->HasKey("Item.3.desc")) << "a column without a language is not read";
    EXPECT_FALSE(i18n->HasKey("^empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item.3.name 重复添加"));
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(i18n->GetValue("^title"), "Title");
}

TEST_F(I18NTest, LanguageAndFontEvents) {
    Config(kWords);
    I18N* i18n = Start();
    std::vector<LanguageCode> languages;
    std::vector<std::string> fonts;
    // The listeners refer to local vectors, so they must be removed before the test returns. The
    // start's own language was picked before they were added and isn't recorded.
    auto l = I18N::OnLanguageChanged().AddListener([&](LanguageCode c) { languages.push_back(c); });
    auto f = I18N::OnFontChanged().AddListener(
        [&](const I18NFonts* font) { fonts.push_back(font ? font->font : "none"); });
    i18n->setLanguage(LanguageCode::ZH);
    EXPECT_EQ(languages, std::vector<LanguageCode>{LanguageCode::ZH});
    EXPECT_TRUE(fonts.empty()) << "no font event without custom fonts";
    EXPECT_EQ(i18n->customFont(), nullptr);

    // Settings given now apply to the current language (ZH: none) at once; the first entry
    // of a language wins.
    i18n->SetCustomFonts(true, {{.lang = LanguageCode::EN, .font = "Sans"},
                                {.lang = LanguageCode::EN, .font = "Second"}});
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(i18n->customFont()->font, "Sans");
    i18n->setLanguage(LanguageCode::ZH);
    // The first "none" comes from SetCustomFonts itself, as Chinese has no font; the other two
    // come from the switches to English and back. Setting the fonts is not a language change, so
    // three language events remain.
    EXPECT_EQ(fonts, (std::vector<std::string>{"none", "Sans", "none"}));
    EXPECT_EQ(languages.size(), 3u);
    I18N::OnLanguageChanged().RemoveListener(l);
    I18N::OnFontChanged().RemoveListener(f);
}

TEST_F(I18NTest, AFontListenerThatChangesTheLanguageLeavesTheOthersTheirFont) {
    Config(kWords);
    I18N* i18n = Start();
    i18n->SetCustomFonts(true, {{.lang = LanguageCode::EN, .font = "A family name too long to sit inside"}});
    // Lets the first listener answer once only, so that further font events can't make it switch
    // again.
    bool switching = false;
    std::vector<std::string> seen;
    // The first listener answers English by going back to Chinese (no font there): the
    // second still reads the English settings it was called with.
    auto first = I18N::OnFontChanged().AddListener([&](const I18NFonts* font) {
        if (font && !switching) {
            switching = true;
            i18n->setLanguage(LanguageCode::ZH);
        }
    });
    auto second = I18N::OnFontChanged().AddListener(
        [&](const I18NFonts* font) { seen.push_back(font ? font->font : "none"); });
    i18n->setLanguage(LanguageCode::EN);
    // "none" comes first because the switch to Chinese runs inside the first listener, and its
    // event reaches the second listener before the English one does. The English call then goes on
    // with its own font, though the current one has changed. A pointer to settings already
    // replaced would show here as a wrong name.
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "A family name too long to sit inside"}));
    EXPECT_EQ(i18n->gameLang(), LanguageCode::ZH);
    I18N::OnFontChanged().RemoveListener(first);
    I18N::OnFontChanged().RemoveListener(second);
}

TEST_F(I18NTest, WithoutConfigurationNothingIsTranslated) {
    LogCapture log;
    // The content folder is empty. The service still starts, with the default language set by the
    // fixture, and a lookup returns the caller's text.
    I18N* i18n = Start();
    EXPECT_TRUE(i18n->Languages().empty());
    EXPECT_EQ(i18n->gameLang(), LanguageCode::EN);
    EXPECT_EQ(i18n->GetValue("start", "Start"), "Start");
}

TEST(LanguageNames, RoundTrip) {
    // Walks the languages by number, so the enum values must run from 0 to kLanguageCodeCount - 1
    // without gaps.
    for (int i = 0; i < kLanguageCodeCount; ++i) {
        const auto code = static_cast<LanguageCode>(i);
        EXPECT_EQ(ParseLanguage(LanguageName(code)), code);
    }
    // Names are matched with their case, so "zh" is not ZH. No match gives nullopt, which a caller
    // can tell from a real language.
    EXPECT_EQ(ParseLanguage("zh"), std::nullopt);
    EXPECT_EQ(ParseLanguage(""), std::nullopt);
}
