/*
 * Drives a world text mesh from a translation key, with the text going through _updateTranslation
 * and the look through _changeFont. Set-up records the mesh's look before applying font settings,
 * then binds the two listeners and settles the key. It counts as done even without a mesh, so the
 * later steps check the mesh handle themselves. Destruction unbinds the listeners and restores the
 * recorded look.
 */
#include "localization/i18n_text_mesh.h"

#include "localization/i18n_text.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace BrinUtils::I18n {

// _initialized, the recorded look and the listener ids keep their initial values, so the clone
// runs _init on its own mesh.
I18NTextMesh::I18NTextMesh(const I18NTextMesh& o)
    : reef::Component(o),
      _customKey(o._customKey),
      _dontOverwrite(o._dontOverwrite),
      _params(o._params),
      _fonts(o._fonts),
      _key(o._key),
      _text(o._text),
      _renderer(o._renderer) {}

void I18NTextMesh::OnEnable() {
    if (!_initialized) _init();
    _updateTranslation();
}

void I18NTextMesh::_init() {
    reef::TextMesh* mesh = GetNode()->GetComponent<reef::TextMesh>();
    _text = mesh;
    _renderer = GetNode()->GetComponent<reef::MeshRenderer>();
    if (mesh) {
        _defaultFont = mesh->Font();
        _defaultLineSpacing = mesh->LineSpacing();
        _defaultFontSize = mesh->FontSize();
        _defaultAlignment = mesh->Alignment();
        if (_key.empty()) _key = mesh->Text();  // a key copied from a set-up template stays
    }
    // Set without a mesh too: the listeners below are bound either way, and OnDestroy removes them
    // only when this is true.
    _initialized = true;

    _preChangeFont();
    I18N* i18n = I18N::Instance();
    if (i18n->useCustomFonts()) _changeFont(i18n->customFont(), false);

    languageListener_ = I18N::OnLanguageChanged().Bind(this, &I18NTextMesh::_onLanguageChanged);
    fontListener_ = I18N::OnFontChanged().Bind(this, &I18NTextMesh::_onFontChanged);

    if (!mesh) {
        reef::Log::Warning("{0}: Text component was not found!", GetNode()->Name());
        return;
    }
    const std::string& shown = mesh->Text();
    // A "$" text is turned into a key only while _key still equals it. A key copied from a
    // template, such as "shop.title", differs from the shown text and stays.
    if (!_customKey.empty()) {
        _key = TrimmedKey(_customKey);
    } else if (shown.starts_with('$') && _key == shown) {
        _key = DollarKey(shown);
    }
}

void I18NTextMesh::_updateTranslation() {
    reef::TextMesh* mesh = _text.Get();
    if (!mesh || _key.empty()) return;
    mesh->SetText(I18N::Instance()->GetValue(_key, _params, ""));
}

void I18NTextMesh::_onLanguageChanged(LanguageCode) {
    _updateTranslation();
    _preChangeFont();
}

void I18NTextMesh::_preChangeFont() {
    const LanguageCode lang = I18N::Instance()->gameLang();
    for (const I18NFonts& f : _fonts)
        if (f.lang == lang) {
            _changeFont(&f, true);
            return;
        }
}

void I18NTextMesh::_onFontChanged(const I18NFonts* newFont) { _changeFont(newFont, false); }

void I18NTextMesh::SetFont(const std::string& font) {
    // Needs a live mesh, which _changeFont checks first; the renderer is optional.
    _text->SetFont(font);
    if (reef::MeshRenderer* r = _renderer.Get()) r->sharedMaterial = reef::FontMaterial(font);
}

void I18NTextMesh::_changeFont(const I18NFonts* f, bool forceChange) {
    if (_dontOverwrite && !forceChange) return;
    reef::TextMesh* mesh = _text.Get();
    if (!mesh) return;
    if (!f) {
        SetFont(_defaultFont);
        mesh->SetLineSpacing(_defaultLineSpacing);
        mesh->SetFontSize(_defaultFontSize);
        mesh->SetAlignment(_defaultAlignment);
        return;
    }
    SetFont(f->font.empty() ? _defaultFont : f->font);
    if (f->customLineSpacing) mesh->SetLineSpacing(f->lineSpacing);
    // A percentage of the recorded size, so changes don't pile up: 40 at 25 percent gives 50.
    if (f->customFontSizeOffset)
        mesh->SetFontSize(_defaultFontSize + _defaultFontSize * f->fontSizeOffsetPercent / 100);
    // Converted by number, so both enums must keep the same values for left, center and right.
    if (f->customAlignment) mesh->SetAlignment(static_cast<reef::TextAlignment>(f->alignment));
}

void I18NTextMesh::OnDestroy() {
    if (!_initialized) return;
    I18N::OnLanguageChanged().RemoveListener(languageListener_);
    I18N::OnFontChanged().RemoveListener(fontListener_);
    _changeFont(nullptr, true);
}

}  // namespace BrinUtils::I18n
