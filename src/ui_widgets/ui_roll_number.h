// A counter label that rolls smoothly from the shown value to a new target.
//
// Owners only assign `targetValue`; each frame the shown value closes `lerpValue` of the
// remaining gap (at 60 frames per second) and the label is rewritten when its text changes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/handle.h"
#include "ui_widgets/rolling_value.h"

namespace reef {
class TextLabel;
}

class UIRollNumber : public RollingValue {
    REEF_COMPONENT(UIRollNumber)

  public:
    enum VALUE_TYPE : int32_t {
        INTEGER = 0,             // whole number, general float form ("1E+07" from ten million)
        FIXED_2 = 1,             // "F2"
        TIMER = 2,               // "62:05"
        TIMER_FULL = 3,          // "1:02:05"
        PERCENTAGE = 4,          // value x 100, whole, then "%"
        KMBT_FIXED2 = 5,         // K from 1,000, M, B, T with two decimals; "MAX"
        THOUSAND_SEPARATOR = 6,  // "1,234,567"
        FIXED_1 = 7,             // "F1"
        CUSTOMER = 8,            // nothing: the owner writes the label
    };

    static constexpr const char* REPLACE_STRING = "{{0}}";

    reef::Handle<reef::TextLabel> textLabel;  // the label on this node when unset at creation
    bool showPlusSymbol = false;              // "+" before the whole text for values >= 0
    std::string formatTemplate = "{{0}}";  // every "{{0}}" becomes the number
    VALUE_TYPE valueType = INTEGER;

    // Shows `v` at once; the end event follows on the next frame (or after the delay).
    void ForceSetValue(float v);
    // Writes the formatted value into the label when the text changed.
    void UpdateText();

    static std::string Format(float value, VALUE_TYPE type);
    static std::string ParseTimer(float timer, bool isFullTimer);

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        RollingValue::DeclareRefs(v);
        v(textLabel);
    }

  protected:
    void Show() override { UpdateText(); }

  private:
    // Scratch texts reused every frame, so a roll does not allocate once they have grown.
    std::string number_;
    std::string text_;
};
