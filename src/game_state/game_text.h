// The game's texts: every text a player sees is a key of the text tables
// (content/i18n/words.csv, fish names in content/i18n/Fish.csv), shown in the current language.
//
//   GameText("autoMix.remain", {"20"})  → "今日剩余20次" (Chinese) or "20 left today" (English)
//   ShowTip("tip.noCoins")              → the notice tip in the current language
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/i18n.h"

namespace GameLanguage {

// The language the game starts in without a stored choice: English for an English locale
// (LC_ALL, else LC_MESSAGES, else LANG, starting with "en"), Chinese for every other one,
// including C, POSIX and none.
BrinUtils::I18n::LanguageCode FromLocale(std::string_view locale);
BrinUtils::I18n::LanguageCode FromEnvironment();

// Prepares the text tables' choice: Chinese answers keys another language lacks, and the
// environment's language is the device's. Call before the first scene is built.
void Prepare();
// The --lang option ("zh" or "en"): stored as the player's choice, like the settings switch.
// False for any other value.
bool ApplyOption(std::string_view lang);
// The option's language, none for a value that is neither "zh" nor "en".
std::optional<BrinUtils::I18n::LanguageCode> FromOption(std::string_view lang);

// The font family English texts are drawn in (Debian's fonts-open-sans); Chinese texts keep
// the interface font. A text with a character the family lacks (中文 on the language button)
// is drawn in the interface font.
inline constexpr const char* kLatinFont = "Open Sans";
// Gives the text tables the game's fonts per language (once; the scene builders call it
// before their first label): Chinese the interface font, English kLatinFont. Only the font
// name changes with the language, never a label's size, spacing, alignment or style.
void UseGameFonts();

}  // namespace GameLanguage

// The text of a key in the current language, {0} … filled from params.
std::string GameText(std::string_view key, const std::vector<std::string>& params = {});
// A fish's name (by fishId) in the current language; `fallback` when the table has none.
std::string FishName(int fishId, std::string_view fallback);
namespace reef {
class TextLabel;
}
// Makes a label show a key (with its parameters) in the current language from now on, also
// after a language change.
void ShowText(reef::TextLabel* label, std::string_view key, std::vector<std::string> params = {});
// Sends the notice tip of a key in the current language.
void ShowTip(std::string_view key, const std::vector<std::string>& params = {});
