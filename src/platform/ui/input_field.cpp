/*
 * Routes keyboard input to the one focused field, whose handle is static and shared by all fields.
 * Typing and Backspace edit a copy of the text and hand it to SetText, which ignores an equal text
 * and otherwise stores it, shows it and fires onValueChanged. Submit, disabling and focusing
 * another field all end the edit through DeactivateInputField.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/text_label.h"

namespace reef {

namespace {

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Byte length of the UTF-8 code point that `lead` starts.
size_t CodePointLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

void InputField::Show() {
    if (TextLabel* t = textComponent.Get()) t->SetText(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_.assign(text);
    Show();
}

void InputField::SetText(std::string_view text) {
    if (text == text_) return;
    SetTextWithoutNotify(text);
    onValueChanged.Invoke(text_);
}

bool InputField::IsFocused() const { return focused_.Get() == this; }

InputField* InputField::Focused() {
    InputField* f = focused_.Get();
    return f && f->IsActiveAndEnabled() ? f : nullptr;
}

void InputField::ActivateInputField() {
    if (IsFocused() || !interactable || !IsActiveAndEnabled()) return;
    if (InputField* other = Focused()) other->DeactivateInputField();
    focused_ = this;
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) return;
    // Cleared before the signal, so a handler that deactivates this field again returns early and
    // onEndEdit does not fire twice.
    focused_.Reset();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

bool InputField::Accepts(std::string_view c, const std::string& current) const {
    // `current` includes what the same TypeText call has already accepted, so long input stops at
    // the limit.
    if (characterLimit > 0 && CodePoints(current) >= static_cast<size_t>(characterLimit)) return false;
    if (contentType == ContentType::IntegerNumber) {
        if (c.size() != 1) return false;
        if (c[0] >= '0' && c[0] <= '9') return true;
        return c[0] == '-' && current.empty();
    }
    return !(c.size() == 1 && (c[0] == '\n' || c[0] == '\r'));
}

void InputField::TypeText(std::string_view utf8) {
    InputField* f = Focused();
    if (!f) return;
    std::string next = f->text_;
    for (size_t i = 0; i < utf8.size();) {
        // A sequence cut off at the end of the input is shortened to the bytes left.
        const size_t len = std::min(CodePointLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view c = utf8.substr(i, len);
        if (f->Accepts(c, next)) next.append(c);
        i += len;
    }
    // Set once after the loop, so one call fires onValueChanged at most once.
    f->SetText(next);
}

void InputField::Backspace() {
    InputField* f = Focused();
    if (!f || f->text_.empty()) return;
    std::string next = f->text_;
    size_t end = next.size();
    // Steps back over continuation bytes to the lead byte, so a three-byte character goes as a
    // whole.
    do --end;
    while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80);
    next.resize(end);
    f->SetText(next);
}

void InputField::Submit() {
    if (InputField* f = Focused()) f->DeactivateInputField();
}

}  // namespace reef
