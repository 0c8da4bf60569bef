/*
 * Keeps a number, its text field and its listeners in step. Button clicks and finished edits are
 * first clamped to min … max, then passed to the counter setter, which stores, displays and
 * signals a changed value.
 */
#include "ui_widgets/ui_input_counter.h"

#include <algorithm>
#include <string>

#include "core_utils/number_parse.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

void UIInputCounter::OnCreate() {
    if (reef::Button* b = buttonLeft.Get()) b->onClick.Bind(this, &UIInputCounter::SubCount);
    if (reef::Button* b = buttonRight.Get()) b->onClick.Bind(this, &UIInputCounter::AddCount);
    if (reef::InputField* f = numberField.Get()) {
        f->onEndEdit.Bind(this, &UIInputCounter::OnEditCounter);
        // Shows the starting value without raising field events.
        f->SetTextWithoutNotify(std::to_string(_counter));
    }
}

// Does not clamp; direct callers must pass a value in range.
void UIInputCounter::counter(int value) {
    if (value == _counter) return;
    _counter = value;
    if (reef::InputField* f = numberField.Get()) f->SetTextWithoutNotify(std::to_string(value));
    onCounterChange.Invoke(value);
}

namespace {
// `v` within lo … hi (hi below lo counts as lo), without overflowing on the way.
int32_t Within(int64_t v, int32_t lo, int32_t hi) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, lo, std::max(lo, hi)));
}
}  // namespace

// The 64-bit sum cannot overflow, even at the largest int32_t.
void UIInputCounter::AddCount() { counter(Within(int64_t{_counter} + 1, min, max)); }

void UIInputCounter::SubCount() { counter(Within(int64_t{_counter} - 1, min, max)); }

void UIInputCounter::OnEditCounter(std::string text) {
    int32_t v = 0;
    // With min 5, "abc" becomes 0 and then 5.
    if (!BrinUtils::TryParseInt32(text, v)) v = 0;
    counter(Within(v, min, max));
}
