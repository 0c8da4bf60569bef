// The game's translated texts: one table per language, the current language, lookups by key.
//
//   I18N::Instance()->GetValue("shop.title");             // "商店" while the language is ZH
//   I18N::Instance()->GetValue("autoMix.remain", {"20"});  // "{0}" … filled in
//   I18N::Instance()->setLanguage(LanguageCode::EN);       // every I18NText follows
//
// The tables come from the text files named by the configuration "i18n/I18nConfig" (JSON in
// the content): a word file (CSV: a key column, then one column per language code), a section
// file (plain lines) and list files (CSV records). Components listen to the static events
// OnLanguageChanged and OnFontChanged.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core_utils/singleton.h"
#include "localization/i18n_types.h"
#include "platform/core/signal.h"
#include "platform/services/data_asset.h"
#include "platform/services/text_asset.h"

namespace BrinUtils::I18n {

// Where the texts come from; "i18n/I18nConfig.json" in the content. The files are content
// paths without extension ("i18n/words" for i18n/words.csv).
struct I18nConfig : reef::RecordAsset<I18nConfig> {
    LanguageCode defaultLang = LanguageCode::EN;
    bool keepDebugLanguage = false;
    std::string langWordFile;
    std::string langSectionFile;
    std::vector<std::string> textFiles;
    bool langSave = false;
    REEF_FIELDS(I18nConfig, defaultLang, keepDebugLanguage, langWordFile, langSectionFile,
                textFiles, langSave)
};

class I18N : public BrinUtils::SingletonComponent<I18N> {
    REEF_COMPONENT_NOCOPY(I18N)
  public:
    using LanguageChange = reef::Signal<LanguageCode>;
    using FontChange = reef::Signal<const I18NFonts*>;

    // The settings-store key of the chosen language.
    static constexpr const char* GAME_LANG = "game_language";
    // The language whose table answers keys the current one lacks, and the one used when a
    // wanted language has no table.
    static inline LanguageCode _defaultLang = LanguageCode::EN;

    // Raised after every setLanguage with the language now current; then, with custom
    // fonts on, OnFontChanged with that language's font settings (or none).
    static LanguageChange& OnLanguageChanged();
    static FontChange& OnFontChanged();

    void OnCreate() override;

    // Loads the configuration and the files, picks and applies the language.
    void Init();
    // Applies a language (stored under GAME_LANG, then the events).
    void setLanguage(LanguageCode langCode);
    // The same by member name ("EN"); a name that is no member changes nothing.
    void setLanguage(std::string_view langCode);

    std::string GetValue(std::string_view key);
    std::string GetValue(std::string_view key, std::string_view defText);
    std::string GetValue(std::string_view key, const std::vector<std::string>& parameters,
                         std::string_view defText = "");
    // The text of tableName.key.propertyName, or defText when that is empty.
    std::string GetValue(std::string_view tableName, std::string_view key,
                         std::string_view propertyName, std::string_view defText);
    std::string GetValue(std::string_view tableName, int32_t mId, std::string_view propertyName,
                         std::string_view defText = "");
    // Whether the current language's table holds the key.
    bool HasKey(std::string_view key) const;

    LanguageCode gameLang() const { return _gameLang; }
    bool useCustomFonts() const { return _useCustomFonts; }
    // The current language's font settings when custom fonts are on, else none.
    const I18NFonts* customFont() const;

    // Font settings per language (the game's scene data sets them); applied to the current
    // language at once (OnFontChanged when on).
    void SetCustomFonts(bool on, std::vector<I18NFonts> fonts);

    // Readers of the three kinds of text file (the asset's name is the table's name).
    void ReadWordFile(const reef::TextAsset& asset);
    void ReadSectionFile(const reef::TextAsset& asset);
    void ReadListFile(const reef::TextAsset& asset);

    // The languages that have a table, and one language's table (null when it has none).
    std::vector<LanguageCode> Languages() const;
    const std::map<std::string, std::string, std::less<>>* Table(LanguageCode lang) const;

  private:
    using TextTable = std::map<std::string, std::string, std::less<>>;

    std::string Lookup(std::string_view key, const std::vector<std::string>* parameters,
                       std::string_view defText);
    // The current language's entry of _langFonts as the custom font, and OnFontChanged.
    void ApplyCustomFont();
    TextTable* TableOf(LanguageCode lang);
    const TextTable* TableOf(LanguageCode lang) const;

    std::map<LanguageCode, TextTable> _langs;
    LanguageCode _gameLang = LanguageCode::EN;
    bool _keepDebugLanguage = false;
    bool _LangSave = false;
    std::string _langWordFile;
    std::string _langSectionFile;
    std::vector<std::string> _textFiles;
    bool _useCustomFonts = false;
    std::vector<I18NFonts> _langFonts;
    std::optional<I18NFonts> _currentCustomFont;
    // Keys already reported as missing from the current language (each is logged once).
    std::unordered_set<std::string> reportedMissing_;
    bool storing_ = true;  // false while Init applies its pick
};

}  // namespace BrinUtils::I18n
