/*
 * Picks the language from the environment or an option, and turns text keys into what the player
 * reads. Both halves meet in the I18N singleton: the start-up functions set its default language,
 * stored choice and fonts, and the text functions look keys up in it. GameText and ShowTip resolve
 * a key once, at the call, while ShowText leaves the key on the label so that it can follow a
 * later language change.
 */
#include "game_state/game_text.h"

#include <cstdlib>

#include "events/global_event.h"
#include "events/global_events.h"
#include "localization/i18n_text.h"
#include "platform/core/node.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

using BrinUtils::I18n::I18N;
using BrinUtils::I18n::LanguageCode;

namespace GameLanguage {

LanguageCode FromLocale(std::string_view locale) {
    // The language part must end after "en": "en" and "en_US.UTF-8" match, "enm" does not. The
    // size test comes first, so the third character is read only when there is one.
    const bool english = locale.starts_with("en") &&
                         (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' ||
                          locale[2] == '@');
    return english ? LanguageCode::EN : LanguageCode::ZH;
}

LanguageCode FromEnvironment() {
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=en_US gives
    // Chinese.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return FromLocale(v);
    return LanguageCode::ZH;
}

void Prepare() {
    I18N::_defaultLang = LanguageCode::ZH;
    // The page's loading notice comes before the game and its store: it keeps the language
    // the game last showed.
    static bool toldPage = false;
    // A repeated call must not add a second listener; the default and device language are set on
    // every call.
    if (!toldPage) {
        toldPage = true;
        I18N::OnLanguageChanged().AddListener([](LanguageCode code) {
            reef::AppServices::SetPageLanguage(code == LanguageCode::EN ? "en" : "zh-CN");
        });
    }
    reef::AppServices::SetDeviceLanguage(FromEnvironment() == LanguageCode::EN
                                             ? reef::SystemLanguage::English
                                             : reef::SystemLanguage::ChineseSimplified);
}

std::optional<LanguageCode> FromOption(std::string_view lang) {
    if (lang == "zh") return LanguageCode::ZH;
    if (lang == "en") return LanguageCode::EN;
    return std::nullopt;
}

bool ApplyOption(std::string_view lang) {
    auto code = FromOption(lang);
    if (!code) return false;
    reef::Settings::SetString(I18N::GAME_LANG, BrinUtils::I18n::LanguageName(*code));
    // Before an engine exists, storing the choice is all that happens; with one running, the
    // language also switches at once if it differs.
    if (reef::Engine::CurrentOrNull() && I18N::Instance()->gameLang() != *code)
        I18N::Instance()->setLanguage(*code);
    return true;
}

void UseGameFonts() {
    I18N* i18n = I18N::Instance();
    if (i18n->useCustomFonts()) return;
    // The Chinese entry names no font: the labels' own (the interface font) comes back.
    i18n->SetCustomFonts(true,
                         {{.lang = LanguageCode::ZH, .font = ""}, {.lang = LanguageCode::EN, .font = kLatinFont}});
}

}  // namespace GameLanguage

std::string GameText(std::string_view key, const std::vector<std::string>& params) {
    return I18N::Instance()->GetValue(key, params, std::string_view{});
}

std::string FishName(int fishId, std::string_view fallback) {
    return I18N::Instance()->GetValue("Fish", fishId, "name", fallback);
}

void ShowTip(std::string_view key, const std::vector<std::string>& params) {
    BrinEvents::GlobalEvent::Dispatcher(BrinEvents::GlobalEvents::NoticeTip, GameText(key, params));
}

void ShowText(reef::TextLabel* label, std::string_view key, std::vector<std::string> params) {
    if (!label) return;
    // A label keeps a single text component: showing another key replaces the key on it instead of
    // adding a rival component.
    auto* t = label->GetNode()->GetComponent<BrinUtils::I18n::I18NText>();
    if (!t) t = label->GetNode()->AddComponent<BrinUtils::I18n::I18NText>();
    t->SetKey(key, std::move(params));
}
