// Languages and the per-language asset records of the localization kit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text_label.h"

namespace reef {
struct Sprite;
struct AudioClip;
}  // namespace reef

namespace BrinUtils::I18n {

enum class LanguageCode : int32_t {
    EN = 0,
    ZH = 1,
    TW = 2,
    RU = 3,
    ES = 4,
    PT = 5,
    FR = 6,
    DE = 7,
    JP = 8,
    KO = 9,
    ID = 10,
    TH = 11,
};
inline constexpr int kLanguageCodeCount = 12;

// The member name ("ZH"), as files and the settings store write a language.
std::string_view LanguageName(LanguageCode code);
// The language of a member name (exact, case-sensitive); none for any other text.
std::optional<LanguageCode> ParseLanguage(std::string_view name);

// Horizontal alignment of a font setting.
enum class TextAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

// A language's font settings; each "custom…" flag turns its value on.
struct I18NFonts {
    LanguageCode lang = LanguageCode::EN;
    std::string font;  // a font name; empty keeps the label's own
    bool customLineSpacing = false;
    float lineSpacing = 1;
    bool customFontSizeOffset = false;
    int32_t fontSizeOffsetPercent = 0;
    bool fontMaxSizeOffset = false;
    bool customAlignment = false;
    TextAlignment alignment = TextAlignment::Left;
    bool customFontStyle = false;
    reef::FontStyle fontStyle = reef::FontStyle::Normal;
};

struct I18NStrings {
    LanguageCode language = LanguageCode::EN;
    std::string text;
};
struct I18NSprites {
    LanguageCode language = LanguageCode::EN;
    std::shared_ptr<const reef::Sprite> image;
};
struct I18NSounds {
    LanguageCode language = LanguageCode::EN;
    std::shared_ptr<const reef::AudioClip> clip;
};
struct I18NFrames {
    LanguageCode language = LanguageCode::EN;
    std::vector<std::shared_ptr<const reef::Sprite>> image;
};

}  // namespace BrinUtils::I18n
