// Makes the text label on its node follow the current language of I18N.
//
// At its first enabling it records the label's look and takes the label's text as its key: a
// text starting with "$" loses every "$" ("$shop.title" → "shop.title"); _customKey, when set,
// wins. It then shows GetValue(_key, _params) and refreshes at every enabling and language
// change, also while disabled. Per-language font settings come from _fonts (forced) or from
// I18N's custom fonts (unless _dontOverwrite).
#pragma once

#include <string>
#include <vector>

#include "localization/i18n.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text_label.h"

namespace BrinUtils::I18n {

// A custom key without the white space around it.
std::string TrimmedKey(std::string_view s);
// The key of a text shown as "$key": the text without any "$".
std::string DollarKey(std::string_view shown);

class I18NText : public reef::Component {
    REEF_COMPONENT(I18NText)
  public:
    I18NText() = default;
    // A copy (a template's clone) sets itself up again: it has no subscriptions yet.
    I18NText(const I18NText& o);

    // Set in the scene data.
    std::string _customKey;
    bool _dontOverwrite = false;
    bool _onlyChangeFont = false;
    std::vector<std::string> _params;
    std::vector<I18NFonts> _fonts;

    // Re-reads the text for the current key and parameters.
    void updateTranslation() { _updateTranslation(); }
    // Shows another key (with its parameters) from now on.
    void SetKey(std::string_view key, std::vector<std::string> params = {});
    // New values for {0}, {1} … of the current key, shown at once.
    void SetParams(std::vector<std::string> params);
    const std::string& Key() const { return _key; }
    bool Initialized() const { return _initialized; }

    void OnEnable() override;
    void OnDestroy() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(_text); }

  private:
    void _init();
    void _updateTranslation();
    void _onLanguageChanged(LanguageCode newLang);
    void _preChangeFont();
    void _onFontChanged(const I18NFonts* newFont);
    void _changeFont(const I18NFonts* f, bool forceChange = false);
    reef::TextAnchor _getAnchorFromAlignment(TextAlignment alignment) const;

    std::string _key;
    reef::Handle<reef::TextLabel> _text;
    bool _initialized = false;
    std::string _defaultFont;
    float _defaultLineSpacing = 1;
    int _defaultFontSize = 0;
    int _defaultMaxFontSize = 0;
    reef::TextAnchor _defaultAlignment = reef::TextAnchor::UpperLeft;
    reef::FontStyle _defaultFontStyle = reef::FontStyle::Normal;
    reef::ListenerId languageListener_ = 0, fontListener_ = 0;
};

}  // namespace BrinUtils::I18n
