// The device's language, as the operating system reports it.
#pragma once

#include <string_view>

namespace reef {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,  // Chinese without a known script or region
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown,
};

// The enumerator's name ("ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

// The language of a POSIX locale name: "zh_CN.UTF-8" → ChineseSimplified, "zh_TW" and
// "zh_HK" → ChineseTraditional, "en_GB" → English, "ja_JP" → Japanese; "C" and "POSIX"
// → English; anything unrecognised → Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The language of this process's locale: LC_ALL, else LC_MESSAGES, else LANG.
SystemLanguage LanguageFromEnvironment();

}  // namespace reef
