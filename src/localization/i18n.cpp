/*
 * Loads the game's texts into one table per language and answers look-ups from the current
 * language, then the default one, then the caller's text. Init reads the word file first, because
 * it clears the tables and creates one for each language it has a column for; the section and list
 * files just add to tables that exist. Init then picks the language and applies it through
 * setLanguage, which announces it to the listeners and afterwards updates the custom font.
 */
#include "localization/i18n.h"

#include <fmt/format.h>

#include "core_utils/composite_format.h"
#include "data_tables/csv_helper.h"
#include "platform/core/log.h"
#include "platform/services/app_services.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

namespace BrinUtils::I18n {

namespace {

// Indexed by the value of LanguageCode, so the order here must follow the enum. The same names
// serve as column titles in the text files and as the stored setting, so changing one breaks both.
constexpr std::string_view kLanguageNames[kLanguageCodeCount] = {
    "EN", "ZH", "TW", "RU", "ES", "PT", "FR", "DE", "JP", "KO", "ID", "TH"};

// A device language without a case of its own becomes EN.
LanguageCode FromDevice(reef::SystemLanguage device) {
    using reef::SystemLanguage;
    switch (device) {
        case SystemLanguage::ChineseSimplified: return LanguageCode::ZH;
        case SystemLanguage::ChineseTraditional: return LanguageCode::TW;
        case SystemLanguage::Russian: return LanguageCode::RU;
        case SystemLanguage::Spanish: return LanguageCode::ES;
        case SystemLanguage::Portuguese: return LanguageCode::PT;
        case SystemLanguage::French: return LanguageCode::FR;
        case SystemLanguage::German: return LanguageCode::DE;
        case SystemLanguage::Japanese: return LanguageCode::JP;
        case SystemLanguage::Indonesian: return LanguageCode::ID;
        case SystemLanguage::Thai: return LanguageCode::TH;
        default: return LanguageCode::EN;
    }
}

// The cells of a registered CSV table, created from the asset's text when absent.
std::shared_ptr<EasyCSV::CsvTable> TableFor(const reef::TextAsset& asset) {
    auto table = EasyCSV::CsvHelper::Get(asset.name);
    if (!table) table = EasyCSV::CsvHelper::Create(asset.name, asset.text, true, true);
    return table;
}

// Every "\n" written as two characters becomes a line break.
void ExpandLineBreaks(std::string& text) {
    // The break put in is one character long, so the search goes on right behind it.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
}

// When the parameters do not fit the text, the text is returned with its placeholders and a
// warning is logged.
std::string Fill(const std::string& text, const std::vector<std::string>& parameters) {
    if (auto filled = BrinUtils::CompositeFormat(text, parameters)) return std::move(*filled);
    reef::Log::Warning("I18N: \"{}\" cannot take its {} parameters", text, parameters.size());
    return text;
}

}  // namespace

// A value outside the enum's range gives an empty name instead of reading past the array.
std::string_view LanguageName(LanguageCode code) {
    const auto i = static_cast<int32_t>(code);
    return i >= 0 && i < kLanguageCodeCount ? kLanguageNames[i] : std::string_view{};
}

// The match is exact, case included: "EN" is found, "en" is not.
std::optional<LanguageCode> ParseLanguage(std::string_view name) {
    for (int i = 0; i < kLanguageCodeCount; ++i)
        if (kLanguageNames[i] == name) return static_cast<LanguageCode>(i);
    return std::nullopt;
}

// The event is created at the first call, so code can subscribe before any I18N component exists.
I18N::LanguageChange& I18N::OnLanguageChanged() {
    static LanguageChange event;
    return event;
}

I18N::FontChange& I18N::OnFontChanged() {
    static FontChange event;
    return event;
}

void I18N::OnCreate() {
    reef::Log::Info("自动初始化 I18N组件");
    Init();
}

// Can run again: the tables and the list of reported keys are emptied first. Without a config
// asset no file is read, no language has a table, and the default language is chosen.
void I18N::Init() {
    if (auto config = reef::Resources::LoadAsset<I18nConfig>("i18n/I18nConfig")) {
        _keepDebugLanguage = config->keepDebugLanguage;
        _LangSave = config->langSave;
        _langWordFile = config->langWordFile;
        _langSectionFile = config->langSectionFile;
        _textFiles = config->textFiles;
        _gameLang = config->defaultLang;
    } else {
        _langWordFile.clear();
        _langSectionFile.clear();
        _textFiles.clear();
    }
    _langs.clear();
    reportedMissing_.clear();
    if (!_langWordFile.empty())
        if (auto asset = reef::Resources::LoadText(_langWordFile)) ReadWordFile(*asset);
    if (!_langSectionFile.empty())
        if (auto asset = reef::Resources::LoadText(_langSectionFile)) ReadSectionFile(*asset);
    for (const std::string& file : _textFiles)
        if (auto asset = reef::Resources::LoadText(file)) ReadListFile(*asset);

    std::string wantedName;
    if (_LangSave && reef::Settings::Has(GAME_LANG)) {
        wantedName = reef::Settings::GetString(GAME_LANG);
    } else {
        const reef::SystemLanguage device = reef::AppServices::DeviceLanguage();
        _gameLang = FromDevice(device);
        wantedName = LanguageName(_gameLang);
        reef::Log::Info("本机语言是:{} >{}", reef::SystemLanguageName(device), wantedName);
    }
    // A stored name that is no known language counts as EN.
    const LanguageCode wanted =
        _keepDebugLanguage ? _gameLang : ParseLanguage(wantedName).value_or(LanguageCode::EN);
    // Support means having a table. A Thai device with a word file of just EN and ZH columns wants
    // TH, finds no table and gets _defaultLang.
    if (TableOf(wanted)) {
        _gameLang = wanted;
    } else {
        _gameLang = _defaultLang;
        reef::Log::Info("NOT SUPPORT LANG:{0} USE:{1} instead", LanguageName(wanted),
                        LanguageName(_defaultLang));
    }
    // The start's own pick is not a choice of the player: it is applied, not stored, so a
    // later change of the device's language is followed.
    storing_ = false;
    setLanguage(_gameLang);
    storing_ = true;
}

// A language without a table is replaced by the default one, except under _keepDebugLanguage,
// which takes any code as it is.
void I18N::setLanguage(LanguageCode langCode) {
    reef::Log::Info("自动设置当前语言:{}", LanguageName(langCode));
    if (_keepDebugLanguage) {
        _gameLang = langCode;
        reef::Log::Info("Using Game language,{0}", LanguageName(langCode));
    } else if (TableOf(langCode)) {
        _gameLang = langCode;
    } else {
        _gameLang = _defaultLang;
        reef::Log::Error("Language {0} not recognized! Using default language.",
                         LanguageName(langCode));
    }
    // Every applied choice is stored, langSave or not (langSave only decides whether a start
    // reads it back); the start's own pick is the exception, see Init.
    if (storing_) reef::Settings::SetString(GAME_LANG, LanguageName(_gameLang));
    // Sent after _gameLang has changed, so a listener that calls GetValue already gets the new
    // language's text.
    OnLanguageChanged().Invoke(_gameLang);
    ApplyCustomFont();
}

// Picks the first entry listed for the current language. Listeners get null when custom fonts are
// on but none is listed for it; while they are off, no event is sent.
void I18N::ApplyCustomFont() {
    _currentCustomFont.reset();
    if (!_useCustomFonts) return;
    for (const I18NFonts& f : _langFonts)
        if (f.lang == _gameLang) {
            _currentCustomFont = f;
            break;
        }
    // Listeners get a copy: one that changes the language resets _currentCustomFont while
    // the later ones still read the settings.
    const std::optional<I18NFonts> font = _currentCustomFont;
    OnFontChanged().Invoke(font ? &*font : nullptr);
}

// An unknown name leaves the language as it is.
void I18N::setLanguage(std::string_view langCode) {
    if (auto code = ParseLanguage(langCode)) setLanguage(*code);
}

std::string I18N::GetValue(std::string_view key) { return Lookup(key, nullptr, ""); }

std::string I18N::GetValue(std::string_view key, std::string_view defText) {
    return Lookup(key, nullptr, defText);
}

std::string I18N::GetValue(std::string_view key, const std::vector<std::string>& parameters,
                           std::string_view defText) {
    return Lookup(key, &parameters, defText);
}

// Searches the current language, then the default one. When both lack the key, defText is returned
// as given, with no line breaks expanded and no parameters filled in.
std::string I18N::Lookup(std::string_view key, const std::vector<std::string>* parameters,
                         std::string_view defText) {
    std::string text;
    const TextTable* current = TableOf(_gameLang);
    // Without a table the iterator is a mere placeholder; the check of `current` comes first, so
    // it is never compared.
    if (auto it = current ? current->find(key) : TextTable::const_iterator{};
        current && it != current->end()) {
        text = it->second;
    } else {
        // An empty key that the current table lacks ends here with an empty text and no log entry.
        if (key.empty()) return "";
        const TextTable* fallback = TableOf(_defaultLang);
        auto fit = fallback ? fallback->find(key) : TextTable::const_iterator{};
        const bool found = fallback && fit != fallback->end();
        // A missing text is reported once per key, not at every refresh of its label.
        if (reportedMissing_.emplace(key).second) {
            if (found)
                reef::Log::Warning("I18N: {} has no {} text; the {} one is shown", key,
                                   LanguageName(_gameLang), LanguageName(_defaultLang));
            else
                reef::Log::Warning("{}is not find", key);
        }
        if (!found) return std::string(defText);
        text = fit->second;
    }
    // Line breaks are expanded before the parameters go in, so a backslash and "n" inside a
    // parameter stay as they were passed.
    ExpandLineBreaks(text);
    if (parameters && !parameters->empty()) text = Fill(text, *parameters);
    return text;
}

// Builds the same "table.key.property" key that ReadListFile stores, such as "fish.3.name" for a
// list asset named fish. An empty result also yields defText, which matters because list files
// store their empty cells.
std::string I18N::GetValue(std::string_view tableName, std::string_view key,
                           std::string_view propertyName, std::string_view defText) {
    std::string text = Lookup(fmt::format("{}.{}.{}", tableName, key, propertyName), nullptr, "");
    return text.empty() ? std::string(defText) : text;
}

std::string I18N::GetValue(std::string_view tableName, int32_t mId, std::string_view propertyName,
                           std::string_view defText) {
    std::string text = Lookup(fmt::format("{0}.{1}.{2}", tableName, mId, propertyName), nullptr, "");
    return text.empty() ? std::string(defText) : text;
}

// Looks at the current language alone, so it can be false for a key that GetValue still answers
// from the default language.
bool I18N::HasKey(std::string_view key) const {
    const TextTable* t = TableOf(_gameLang);
    return t && t->find(key) != t->end();
}

// The pointer leads into _currentCustomFont, which each ApplyCustomFont resets, so callers must
// not keep it across a language change.
const I18NFonts* I18N::customFont() const {
    return _useCustomFonts && _currentCustomFont ? &*_currentCustomFont : nullptr;
}

void I18N::SetCustomFonts(bool on, std::vector<I18NFonts> fonts) {
    _useCustomFonts = on;
    _langFonts = std::move(fonts);
    // Given after the start, they apply to the current language at once (as a language
    // change would), so labels already up and those set up later agree.
    ApplyCustomFont();
}

// Row 0 holds the language names from column 1 on, row 1 is skipped, and each later row is a key
// followed by its texts. With titles "key", "EN", "ZH", the row "ok", "Yes", "是" puts one text
// under "ok" in each of the two tables.
void I18N::ReadWordFile(const reef::TextAsset& asset) {
    auto table = TableFor(asset);
    // Tables read before are dropped. Only a language with a column gets a table, so a
    // wanted language the file does not translate falls back as a whole instead of showing
    // nothing but fallbacks.
    _langs.clear();
    if (!table || table->RowCount() == 0) return;
    const auto& rows = table->RawDataList();
    const auto& titles = rows[0];
    std::vector<std::pair<size_t, LanguageCode>> columns;
    for (size_t c = 1; c < titles.size(); ++c)
        if (auto code = ParseLanguage(titles[c])) {
            columns.emplace_back(c, *code);
            // The bare index creates the language's empty table; from then on the language counts
            // as supported, even if no cell below has text.
            _langs[*code];
        }
    for (size_t r = 2; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty()) continue;
        const std::string& key = row[0];
        for (auto [c, code] : columns) {
            // An empty cell is a text not translated yet: the default language answers it.
            if (c >= row.size() || row[c].empty()) continue;
            _langs[code].emplace(key, row[c]);  // the first row with a key wins
        }
    }
}

// A line starting with '^' sets the key, '^' included, for the lines below it, each a language
// name, a tab and the text. After "^hello", the line "EN", tab, "Hi" stores "Hi" under "^hello".
// Anything after a second tab is dropped.
void I18N::ReadSectionFile(const reef::TextAsset& asset) {
    std::string currentKey;
    const std::string& text = asset.text;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + begin, end - begin);
        // Steps over "\r\n" as one break. At the end of the text it moves begin past the size,
        // which ends the loop.
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.empty()) continue;
        if (line.front() == '^') {
            currentKey = line;
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, tab);
        std::string_view value = line.substr(tab + 1);
        value = value.substr(0, value.find('\t'));
        if (name.empty() || value.empty()) continue;
        auto code = ParseLanguage(name);
        if (!code) continue;
        // Assignment lets the last text for a key win and replaces one from the word file, whereas
        // the other two readers keep the first.
        if (TextTable* t = TableOf(*code)) (*t)[currentKey] = std::string(value);
    }
}

// Row 0 names the properties, row 1 gives each column's language, and texts start at row 2. In an
// asset named fish, a column "name" with code "EN" and a row with id 3 store "fish.3.name" in the
// EN table.
void I18N::ReadListFile(const reef::TextAsset& asset) {
    auto table = TableFor(asset);
    if (!table || table->RowCount() < 2) return;
    const auto& rows = table->RawDataList();
    const auto& titles = rows[0];
    const auto& codes = rows[1];
    // -1 marks a missing column, for which `cell` gives an empty text, so a file may have just one
    // of the two.
    int idColumn = -1, keyColumn = -1;
    for (size_t c = 0; c < titles.size(); ++c) {
        if (titles[c] == "id") idColumn = static_cast<int>(c);
        if (titles[c] == "key") keyColumn = static_cast<int>(c);
    }
    // One text column. Columns may share a title in different languages: they build the same key
    // but go to different tables.
    struct Property {
        size_t column;
        LanguageCode lang;
    };
    std::vector<Property> properties;
    for (size_t c = 0; c < titles.size(); ++c) {
        if (static_cast<int>(c) == idColumn || static_cast<int>(c) == keyColumn) continue;
        if (c >= codes.size() || codes[c].empty()) continue;
        if (auto code = ParseLanguage(codes[c])) properties.push_back({c, *code});
    }
    // Short rows and the column -1 both read as empty, so the loop below needs no range checks of
    // its own.
    auto cell = [](const auto& row, int c) -> std::string_view {
        return c >= 0 && static_cast<size_t>(c) < row.size() ? std::string_view(row[c])
                                                             : std::string_view{};
    };
    // The first value stored under a key stays; a repeated one is logged and dropped.
    auto store = [&](TextTable& t, std::string key, const std::string& value) {
        if (!t.emplace(key, value).second) reef::Log::Warning("{} 重复添加", key);
    };
    for (size_t r = 2; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const std::string_view id = cell(row, idColumn), key = cell(row, keyColumn);
        for (const Property& p : properties) {
            TextTable* t = TableOf(p.lang);
            if (!t) continue;
            const std::string value(cell(row, static_cast<int>(p.column)));
            const std::string& property = titles[p.column];
            // A row with both an id and a key is stored twice, so its text can be asked for by
            // either.
            if (!id.empty()) store(*t, fmt::format("{}.{}.{}", asset.name, id, property), value);
            if (!key.empty()) store(*t, fmt::format("{}.{}.{}", asset.name, key, property), value);
        }
    }
}

std::vector<LanguageCode> I18N::Languages() const {
    std::vector<LanguageCode> out;
    for (const auto& [code, table] : _langs) out.push_back(code);
    return out;
}

const std::map<std::string, std::string, std::less<>>* I18N::Table(LanguageCode lang) const {
    return TableOf(lang);
}

// Gives null for a language without a table and never creates one. Indexing _langs here instead
// would make every language asked for look supported.
I18N::TextTable* I18N::TableOf(LanguageCode lang) {
    auto it = _langs.find(lang);
    return it == _langs.end() ? nullptr : &it->second;
}

const I18N::TextTable* I18N::TableOf(LanguageCode lang) const {
    auto it = _langs.find(lang);
    return it == _langs.end() ? nullptr : &it->second;
}

}  // namespace BrinUtils::I18n
