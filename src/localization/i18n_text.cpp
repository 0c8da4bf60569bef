/*
 * Drives a text label from a translation key. Set-up records the label's look, settles the key and
 * subscribes to language and font changes; afterwards text goes through _updateTranslation and
 * looks through _changeFont. The look must be recorded before any font setting is applied, because
 * later sizes and alignments are worked out from the recorded values and not from the label's
 * present ones. Destruction ends both subscriptions and puts the recorded look back.
 */
#include "localization/i18n_text.h"

#include "core_utils/string_tool.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace BrinUtils::I18n {

std::string TrimmedKey(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // White space alone gives an empty key; without this return, substr would throw on npos.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

std::string DollarKey(std::string_view shown) {
    std::string key;
    for (char c : shown)
        if (c != '$') key += c;
    return key;
}

// The recorded look, the listener ids and _initialized are not copied, so the clone's first
// enabling reads its own label and binds its own listeners.
I18NText::I18NText(const I18NText& o)
    : reef::Component(o),
      _customKey(o._customKey),
      _dontOverwrite(o._dontOverwrite),
      _onlyChangeFont(o._onlyChangeFont),
      _params(o._params),
      _fonts(o._fonts),
      _key(o._key),
      _text(o._text) {}

void I18NText::SetKey(std::string_view key, std::vector<std::string> params) {
    // A key set before _init counts as given there and is not replaced by the label's text, though
    // a _customKey still wins unless _onlyChangeFont is set.
    _key = key;
    SetParams(std::move(params));
}

void I18NText::SetParams(std::vector<std::string> params) {
    _params = std::move(params);
    if (_initialized) {
        _updateTranslation();
    } else if (auto* label = GetNode()->GetComponent<reef::TextLabel>(); label && !_key.empty()) {
        // Not set up yet (an inactive node): the label shows the text already.
        label->SetText(I18N::Instance()->GetValue(_key, _params, ""));
    }
}

void I18NText::OnEnable() {
    if (!_initialized) _init();
    _updateTranslation();
}

void I18NText::_init() {
    reef::TextLabel* label = GetNode()->GetComponent<reef::TextLabel>();
    if (!label) {
        reef::Log::Warning("{0}: Text component was not found!", GetNode()->Name());
        // _initialized stays false, so the next enabling looks for a label again and OnDestroy has
        // nothing to undo.
        return;
    }
    _text = label;
    _defaultFont = label->FontName();
    _defaultLineSpacing = label->LineSpacing();
    _defaultFontSize = label->FontSize();
    _defaultMaxFontSize = label->MaxSize();
    _defaultAlignment = label->Alignment();
    _defaultFontStyle = label->Style();
    // A key given before set-up (by SetKey, or copied from a template already set up) stays.
    const bool keyGiven = !_key.empty();
    if (!keyGiven) _key = label->Text();
    _initialized = true;

    _preChangeFont();
    I18N* i18n = I18N::Instance();
    if (i18n->useCustomFonts()) _changeFont(i18n->customFont(), false);

    // Bound before the _onlyChangeFont return below, since such a component still has to follow
    // font changes.
    languageListener_ = I18N::OnLanguageChanged().Bind(this, &I18NText::_onLanguageChanged);
    fontListener_ = I18N::OnFontChanged().Bind(this, &I18NText::_onFontChanged);

    if (_onlyChangeFont) return;
    const std::string& shown = label->Text();
    // _customKey comes first, then a given key, then the label's text. A clone's label may already
    // show a translation, so with a key given its "$" is not read as a key mark: a price like "$5"
    // would otherwise become the key "5".
    if (!_customKey.empty()) {
        _key = TrimmedKey(_customKey);
    } else if (!keyGiven && shown.starts_with('$')) {
        _key = DollarKey(shown);
    }
}

void I18NText::_updateTranslation() {
    reef::TextLabel* label = _text.Get();
    if (_onlyChangeFont || !label || _key.empty()) return;
    label->SetText(I18N::Instance()->GetValue(_key, _params, ""));
}

void I18NText::_onLanguageChanged(LanguageCode) {
    _updateTranslation();
    _preChangeFont();
}

// The first _fonts entry for the current language is used, even under _dontOverwrite; with no
// entry the look stays as it is.
void I18NText::_preChangeFont() {
    const LanguageCode lang = I18N::Instance()->gameLang();
    for (const I18NFonts& f : _fonts)
        if (f.lang == lang) {
            _changeFont(&f, true);
            return;
        }
}

void I18NText::_onFontChanged(const I18NFonts* newFont) { _changeFont(newFont, false); }

void I18NText::_changeFont(const I18NFonts* f, bool forceChange) {
    if (_dontOverwrite && !forceChange) return;
    reef::TextLabel* label = _text.Get();
    if (!label) return;
    // Null means back to the recorded look. The minimum best-fit size is handed back unchanged
    // because no setting alters it.
    if (!f) {
        label->SetFontName(_defaultFont);
        label->SetLineSpacing(_defaultLineSpacing);
        label->SetFontSize(_defaultFontSize);
        label->SetAlignment(_defaultAlignment);
        label->SetStyle(_defaultFontStyle);
        label->SetBestFitSizes(label->MinSize(), _defaultMaxFontSize);
        return;
    }
    label->SetFontName(f->font.empty() ? _defaultFont : f->font);
    if (f->customLineSpacing) label->SetLineSpacing(f->lineSpacing);
    if (f->customFontSizeOffset) {
        // Taken from the recorded size so that repeated changes don't add up. The division drops
        // the fraction: size 30 at -15 percent gives 30 - 4 = 26.
        label->SetFontSize(_defaultFontSize + _defaultFontSize * f->fontSizeOffsetPercent / 100);
        if (f->fontMaxSizeOffset)
            label->SetBestFitSizes(
                label->MinSize(),
                _defaultMaxFontSize + _defaultMaxFontSize * f->fontSizeOffsetPercent / 100);
    }
    if (f->customAlignment) label->SetAlignment(_getAnchorFromAlignment(f->alignment));
    if (f->customFontStyle) label->SetStyle(f->fontStyle);
}

reef::TextAnchor I18NText::_getAnchorFromAlignment(TextAlignment alignment) const {
    using reef::TextAnchor;
    // Only an anchor at the left or right edge moves; the vertical band stays.
    const int band = static_cast<int>(_defaultAlignment) / 3;
    // Anchors count in rows of three, left to right. Anchor 3 is row 1, column 0, so a Right
    // setting gives 1 * 3 + 2 = 5.
    const int column = static_cast<int>(_defaultAlignment) % 3;
    if (column == 1 || alignment == TextAlignment::Center) return _defaultAlignment;
    return static_cast<TextAnchor>(band * 3 + (alignment == TextAlignment::Left ? 0 : 2));
}

void I18NText::OnDestroy() {
    if (!_initialized) return;
    I18N::OnLanguageChanged().RemoveListener(languageListener_);
    I18N::OnFontChanged().RemoveListener(fontListener_);
    // Forced, because _fonts entries change the label under _dontOverwrite too and must be undone
    // as well.
    _changeFont(nullptr, true);
}

}  // namespace BrinUtils::I18n
