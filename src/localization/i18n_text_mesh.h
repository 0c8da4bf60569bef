// Makes the text mesh on its node follow the current language of I18N: I18NText for text in
// the world. It records the mesh's font, line spacing, font size and alignment, takes the
// mesh's text as its key ("$key", the text itself, or a trimmed _customKey), shows
// GetValue(_key, _params) and refreshes at every enabling and language change, also while
// disabled. Per-language font settings come from _fonts (forced) or from I18N's custom fonts
// (unless _dontOverwrite); a font set on the mesh also gives its mesh renderer that font's
// material.
#pragma once

#include <string>
#include <vector>

#include "localization/i18n.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/fx/renderers/text_mesh.h"

namespace BrinUtils::I18n {

class I18NTextMesh : public reef::Component {
    REEF_COMPONENT(I18NTextMesh)
  public:
    I18NTextMesh() = default;
    // A copy (a template's clone) sets itself up again: it has no subscriptions yet.
    I18NTextMesh(const I18NTextMesh& o);

    // Set in the scene data.
    std::string _customKey;
    bool _dontOverwrite = false;
    std::vector<std::string> _params;
    std::vector<I18NFonts> _fonts;

    // Re-reads the text for the current key and parameters.
    void updateTranslation() { _updateTranslation(); }
    const std::string& Key() const { return _key; }
    bool Initialized() const { return _initialized; }

    void OnEnable() override;
    void OnDestroy() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        v(_text);
        v(_renderer);
    }

  private:
    void _init();
    void _updateTranslation();
    void _onLanguageChanged(LanguageCode newLang);
    void _preChangeFont();
    void _onFontChanged(const I18NFonts* newFont);
    void _changeFont(const I18NFonts* f, bool forceChange = false);
    // Font and the renderer's material together.
    void SetFont(const std::string& font);

    std::string _key;
    reef::Handle<reef::TextMesh> _text;
    reef::Handle<reef::MeshRenderer> _renderer;
    bool _initialized = false;
    std::string _defaultFont;
    float _defaultLineSpacing = 1;
    int _defaultFontSize = 0;
    reef::TextAlignment _defaultAlignment = reef::TextAlignment::Left;
    reef::ListenerId languageListener_ = 0, fontListener_ = 0;
};

}  // namespace BrinUtils::I18n
