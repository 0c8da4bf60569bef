// Makes a rolling number's text template ("≈{{0}}元") follow the current language: the template
// is the text of `_key`, re-read at every enabling and language change (also while disabled).
#pragma once

#include <string>

#include "localization/i18n.h"
#include "platform/core/component.h"
#include "ui_widgets/ui_roll_number.h"

namespace BrinUtils::I18n {

class I18NRollFormat : public reef::Component {
    REEF_COMPONENT(I18NRollFormat)
  public:
    I18NRollFormat() = default;
    I18NRollFormat(const I18NRollFormat& o) : reef::Component(o), _key(o._key) {}

    std::string _key;

    void OnEnable() override;
    void OnDestroy() override;

  private:
    void _onLanguageChanged(LanguageCode);
    bool _initialized = false;
    reef::ListenerId listener_ = 0;
};

}  // namespace BrinUtils::I18n
