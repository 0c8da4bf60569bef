/*
 * Checks how the game language is chosen, from a system locale or from an option value. A locale
 * falls back to Chinese, while an unknown option gives no language at all, which leaves the choice
 * to the caller.
 */
#include <gtest/gtest.h>

#include "game_state/game_text.h"

using BrinUtils::I18n::LanguageCode;

TEST(GameLanguage, EnglishLocalesOnlyGiveEnglish) {
    struct Case {
        const char* locale;
        LanguageCode expected;
    };
    // The language part must be exactly "en", ended by an underscore, a dot, an at sign or the end
    // of the text. So "en@quot" gives English, but "eng" and "enx_US" do not.
    const Case cases[] = {
        {"en_US.UTF-8", LanguageCode::EN}, {"en_GB", LanguageCode::EN},
        {"en", LanguageCode::EN},          {"en.UTF-8", LanguageCode::EN},
        {"en_IE@euro", LanguageCode::EN},  {"en@quot", LanguageCode::EN},
        {"zh_CN.UTF-8", LanguageCode::ZH}, {"zh_TW", LanguageCode::ZH},
        {"C", LanguageCode::ZH},           {"C.UTF-8", LanguageCode::ZH},
        {"POSIX", LanguageCode::ZH},       {"", LanguageCode::ZH},
        {"fr_FR.UTF-8", LanguageCode::ZH}, {"ko_KR", LanguageCode::ZH},
        {"eng", LanguageCode::ZH},         {"enx_US", LanguageCode::ZH},
    };
    for (const Case& c : cases) EXPECT_EQ(GameLanguage::FromLocale(c.locale), c.expected) << c.locale;
}

TEST(GameLanguage, OptionValues) {
    EXPECT_EQ(GameLanguage::FromOption("zh"), LanguageCode::ZH);
    EXPECT_EQ(GameLanguage::FromOption("en"), LanguageCode::EN);
    // Options are matched whole and by case, so "EN" and "zh_CN" are refused although similar
    // locales are understood.
    for (const char* bad : {"", "EN", "zh_CN", "fr", "english"})
        EXPECT_EQ(GameLanguage::FromOption(bad), std::nullopt) << bad;
}
