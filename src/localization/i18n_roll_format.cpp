/*
 * Loads a rolling number's template by key and redraws the number, on enabling and from a language
 * listener that is bound once and removed on destruction.
 */
#include "localization/i18n_roll_format.h"

#include "platform/core/node.h"

namespace BrinUtils::I18n {

void I18NRollFormat::OnEnable() {
    if (!_initialized) {
        _initialized = true;
        listener_ = I18N::OnLanguageChanged().Bind(this, &I18NRollFormat::_onLanguageChanged);
    }
    _onLanguageChanged(I18N::Instance()->gameLang());
}

void I18NRollFormat::OnDestroy() {
    if (_initialized) I18N::OnLanguageChanged().RemoveListener(listener_);
}

void I18NRollFormat::_onLanguageChanged(LanguageCode) {
    auto* roll = GetNode()->GetComponent<UIRollNumber>();
    // An empty key leaves the widget's own template in place.
    if (!roll || _key.empty()) return;
    roll->formatTemplate = I18N::Instance()->GetValue(_key);
    roll->UpdateText();
}

}  // namespace BrinUtils::I18n
