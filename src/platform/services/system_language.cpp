/*
 * Maps the locale named in the process environment to a SystemLanguage, and a SystemLanguage to
 * its English name. LanguageFromEnvironment picks one variable's value and hands it to
 * LanguageFromLocale, which cuts it into a language code and a remainder and looks the code up in
 * kCodes. Chinese is decided from the remainder instead, because region or script selects the
 * variant. The way back to text is a separate search of kNames. Both tables are constant and the
 * functions share no changing state, so they can be called in any order.
 */
#include "platform/services/system_language.h"

#include <cstdlib>
#include <string>

namespace reef {
namespace {

// The name views a string literal, so a view handed out by SystemLanguageName stays valid for the
// whole run.
struct Named {
    SystemLanguage language;
    std::string_view name;
};

// A language without a row here is reported as "Unknown" by SystemLanguageName.
constexpr Named kNames[] = {
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hindi, "Hindi"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Malay, "Malay"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Unknown, "Unknown"},
};

// ISO 639 language codes (with the old codes some systems still use).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},         {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"ms", SystemLanguage::Malay},         {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Changes only ASCII letters, so the result does not depend on the C locale in force, as tolower
// would.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Chinese by region or script: mainland and Singapore write simplified characters.
SystemLanguage Chinese(std::string_view rest) {
    std::string r = Lower(rest);
    // The whole remainder must match. The caller splits only at the first separator, so
    // "zh-Hans-CN" arrives as "Hans-CN", and script with region is listed with either separator.
    for (std::string_view simplified :
         {"cn", "sg", "hans", "hans_cn", "hans-cn", "hans_sg", "hans-sg"})
        if (r == simplified) return SystemLanguage::ChineseSimplified;
    for (std::string_view traditional :
         {"tw", "hk", "mo", "hant", "hant_tw", "hant-tw", "hant_hk", "hant-hk"})
        if (r == traditional) return SystemLanguage::ChineseTraditional;
    // A plain "zh" arrives with an empty remainder and ends here, with the variant left open.
    return SystemLanguage::Chinese;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const Named& n : kNames)
        if (n.language == language) return n.name;
    return "Unknown";
}

// For example, "pt_BR.UTF-8" is cut to "pt_BR", then split into "pt" and "BR", and gives
// Portuguese.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" matches too, and before lowercasing, since
    // these names are compared in capitals.
    if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
    const size_t cut = locale.find_first_of("_-");
    const std::string code = Lower(locale.substr(0, cut));
    // Without a separator, cut + 1 would wrap round to 0 and make the whole locale its own
    // remainder.
    const std::string_view rest =
        cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
    // "zh" has no row in kCodes, so without this branch it would come out as Unknown.
    if (code == "zh") return Chinese(rest);
    // Codes must match in full, so "fil" is not taken for "fi"; the region plays no part here.
    for (const auto& [c, language] : kCodes)
        if (c == code) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment() {
    // The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset. The first non-empty one decides even when its
        // language is Unknown; later ones are not tried.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace reef
