/*
 * Turns a rolling value into label text. Show leads to UpdateText, which formats the value by
 * valueType, places the number in formatTemplate and touches the label only when the result
 * differs from what it holds.
 */
#include "ui_widgets/ui_roll_number.h"

#include <algorithm>
#include <cmath>

#include "core_utils/number_text.h"
#include "core_utils/string_tool.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/text_label.h"
#include "ui_widgets/roll_number_text.h"

std::string UIRollNumber::Format(float v, VALUE_TYPE type) {
    using BrinUtils::FormatFloat;
    using BrinUtils::RoundHalfEven;
    switch (type) {
        case INTEGER:
            // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
            return FormatFloat(static_cast<float>(RoundHalfEven(v)));
        case FIXED_2:
            return roll_text::FloatFixed(v, 2);
        case FIXED_1:
            return roll_text::FloatFixed(v, 1);
        case TIMER:
            return ParseTimer(v, false);
        case TIMER_FULL:
            return ParseTimer(v, true);
        case PERCENTAGE:
            return FormatFloat(static_cast<float>(RoundHalfEven(v * 100.0f))) + "%";
        case KMBT_FIXED2:
            return roll_text::FloatKmbt(v);
        case THOUSAND_SEPARATOR:
            return roll_text::FloatFixed(static_cast<float>(RoundHalfEven(v)), 0, true);
        // CUSTOMER ends here with an empty text, which UpdateText keeps away from the label.
        default:
            return {};
    }
}

std::string UIRollNumber::ParseTimer(float timer, bool isFullTimer) {
    return BrinUtils::StringTool::ParseTimer(timer, isFullTimer);
}

void UIRollNumber::ForceSetValue(float v) {
    Stop();
    // Target and value become equal, so no gap is left to roll.
    _targetValue = v;
    value = v;
    Scroll();
    UpdateText();
}

void UIRollNumber::UpdateText() {
    number_ = Format(value, valueType);
    text_.clear();
    if (value >= 0 && showPlusSymbol) text_.push_back('+');
    const std::string_view tmpl(formatTemplate), key(REPLACE_STRING);
    // A template without the placeholder is dropped whole and the number stands alone.
    if (tmpl.find(key) == std::string_view::npos) {
        text_ += number_;
    } else {
        size_t from = 0;
        // The search runs over the template, not the output, and resumes after each placeholder:
        // "x{{0}}/{{0}}" with 7 becomes "x7/7".
        for (size_t at; (at = tmpl.find(key, from)) != std::string_view::npos;
             from = at + key.size()) {
            text_.append(tmpl.substr(from, at - from));
            text_ += number_;
        }
        text_.append(tmpl.substr(from));
    }
    reef::TextLabel* label = textLabel.Get();
    if (label && valueType != CUSTOMER && label->Text() != text_) label->SetText(text_);
}

void UIRollNumber::OnCreate() {
    if (!textLabel) textLabel = GetComponent<reef::TextLabel>();
    RollingValue::OnCreate();
}
