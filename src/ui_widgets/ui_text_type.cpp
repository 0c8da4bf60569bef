/*
 * Types a string into a label one code point at a time from a routine. SetText stops the typing
 * under way, keeps the raw text in typed_ and the text without speed tags in _finalText, then
 * starts TypeText, which walks typed_ and waits after each character. Tags go into _currentText
 * without a wait, and ShowTyped adds a closing tag for the label only. SkipTypeText ends the
 * routine early and shows _finalText.
 */
#include "ui_widgets/ui_text_type.h"

#include <algorithm>

#include "core_utils/number_parse.h"
#include "platform/core/node.h"
#include "platform/ui/text_label.h"

namespace {

constexpr std::string_view kSpeedTag = "[speed=";
constexpr float kFallbackSpeed = 0.05f;  // a speed tag that does not read as a number
constexpr std::string_view kOpenSymbols[] = {"b", "i"};
// "size" and "color" are missing from the open symbols because their opening tags carry a value
// and are matched separately.
constexpr std::string_view kCloseSymbols[] = {"b", "i", "size", "color"};
constexpr size_t kBracketToken = 8;  // "[" + 6 characters + "]"
constexpr size_t kColorTag = 17;     // "<color=#RRGGBBAA>"

// i may equal t.size(), where the rest is empty, but not exceed it, or compare throws. TypeText
// therefore matches "</" before it looks at i + 2.
bool At(std::string_view t, size_t i, std::string_view what) {
    return t.compare(i, what.size(), what) == 0;
}

// Bytes of the UTF-8 code point starting with `lead`.
size_t CodePointLength(unsigned char lead) {
    // A stray continuation byte (below 0xC0) counts as 1 like ASCII, so the walk advances on
    // malformed text too.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void UITextType::Init() {
    if (!label) label = GetComponent<reef::TextLabel>();
}

void UITextType::OnCreate() {
    Init();
    if (activeAtStart) StartRoutine(DelaySetText(delay));
}

std::string UITextType::ReplaceSpeed(std::string_view text) {
    std::string out;
    ReplaceSpeed(text, out);
    return out;
}

void UITextType::ReplaceSpeed(std::string_view text, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const size_t at = text.find(kSpeedTag, i);
        if (at == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, at - i));
        // In "Hi[speed=0.2] you" at is 2 and close is 12, so "Hi" is copied, i becomes 13 and the
        // result is "Hi you".
        const size_t close = text.find(']', at + kSpeedTag.size());
        i = close == std::string_view::npos ? text.size() : close + 1;
    }
}

void UITextType::SetText(std::string_view text, float speed) {
    Init();
    if (speed > 0) _defaultSpeed = speed;
    if (typing_) StopRoutine(typing_id_);
    typed_.assign(text);  // first: `text` may view one of the strings written here
    ReplaceSpeed(typed_, _finalText);
    if (reef::TextLabel* l = label.Get()) l->SetText("");
    // Set before StartRoutine, since TypeText runs up to its first wait inside that call and may
    // already clear the flag there.
    typing_ = true;
    const reef::RoutineId id = StartRoutine(TypeText());
    if (typing_) typing_id_ = id;  // unless it finished within the first step
}

void UITextType::SkipTypeText() {
    StopRoutine(typing_id_);
    // The stopped routine no longer reaches its own end, where it would clear the flag.
    typing_ = false;
    if (reef::TextLabel* l = label.Get()) l->SetText(_finalText);
    if (_onCompleteCallback) _onCompleteCallback();
}

reef::Routine UITextType::DelaySetText(float wait) {
    Init();
    std::string text;
    if (reef::TextLabel* l = label.Get()) {
        // The routine holds its own copy, because the label is emptied for the length of the wait.
        text = l->Text();
        l->SetText("");
    }
    co_await reef::WaitSeconds{wait};
    // -1 is not above 0, so _defaultSpeed stays as it is.
    SetText(text, -1);
}

void UITextType::ShowTyped(std::string_view openTag) {
    reef::TextLabel* l = label.Get();
    if (!l) return;
    if (openTag.empty()) {
        l->SetText(_currentText);
        return;
    }
    // With _currentText "<b>Hi" and openTag "b" the label gets "<b>Hi</b>". _currentText itself
    // stays unclosed, so the next character still lands inside the span.
    shown_.assign(_currentText);
    shown_.append("</").append(openTag).append(">");
    l->SetText(shown_);
}

reef::Routine UITextType::TypeText() {
    // A view of typed_, valid across the waits because SetText stops the typing before it assigns
    // a new text.
    const std::string_view t = typed_;
    const size_t n = t.size();
    // Speed tags change only this local, so the next text starts at _defaultSpeed again.
    float speed = _defaultSpeed;
    std::string_view openTag;
    _currentText.clear();
    size_t i = 0;
    while (i < n) {
        if (At(t, i, kSpeedTag)) {
            const size_t from = i + kSpeedTag.size();
            const size_t close = t.find(']', from);
            const size_t end = close == std::string_view::npos ? n : close;
            float v = 0;
            speed = BrinUtils::TryParseFloat(t.substr(from, end - from), v) ? v : kFallbackSpeed;
            i = close == std::string_view::npos ? n : close + 1;
            continue;
        }
        // Matches by length alone: "[smile1]" has its "]" at i + 7. The token is copied without a
        // wait and shows up with the next typed character.
        if (t[i] == '[' && i + kBracketToken - 1 < n && t[i + kBracketToken - 1] == ']') {
            _currentText.append(t.substr(i, kBracketToken));
            i += kBracketToken;
            continue;
        }
        bool tag = false;
        for (std::string_view s : kOpenSymbols) {
            if (t[i] == '<' && At(t, i + 1, s) && i + 1 + s.size() < n && t[i + 1 + s.size()] == '>') {
                _currentText.append(t.substr(i, s.size() + 2));
                openTag = s;
                i += s.size() + 2;
                tag = true;
                break;
            }
        }
        if (tag) continue;
        // Only the place of the ">" is tested, not the digits before it.
        if (At(t, i, "<color=#") && i + kColorTag - 1 < n && t[i + kColorTag - 1] == '>') {
            _currentText.append(t.substr(i, kColorTag));
            openTag = "color";
            i += kColorTag;
            continue;
        }
        if (At(t, i, "<size=")) {
            // i + 6 is just past "<size=". In "<size=24>" close is i + 8, so two characters are
            // parsed; a value that is not a number falls through and is typed as plain text.
            const size_t close = t.find('>', i + 6);
            float v = 0;
            if (close != std::string_view::npos &&
                BrinUtils::TryParseFloat(t.substr(i + 6, close - i - 6), v)) {
                _currentText.append(t.substr(i, close + 1 - i));
                openTag = "size";
                i = close + 1;
                continue;
            }
        }
        for (std::string_view s : kCloseSymbols) {
            if (At(t, i, "</") && At(t, i + 2, s) && i + 2 + s.size() < n &&
                t[i + 2 + s.size()] == '>') {
                _currentText.append(t.substr(i, s.size() + 3));
                openTag = {};
                i += s.size() + 3;
                tag = true;
                break;
            }
        }
        if (tag) continue;
        // A code point cut short at the end of the text is typed with the bytes that are left.
        const size_t len = std::min(CodePointLength(static_cast<unsigned char>(t[i])), n - i);
        _currentText.append(t.substr(i, len));
        ShowTyped(openTag);
        OnTyping.Invoke();
        // The wait also follows the last character, so three characters at 0.05 complete about
        // 0.15 seconds after the start.
        co_await reef::WaitSeconds{speed};
        i += len;
    }
    // Cleared before the handlers run, so one that calls SetText does not have its new typing
    // marked as finished.
    typing_ = false;
    OnTypeComplete.Invoke();
    if (_onCompleteCallback) _onCompleteCallback();
}

namespace {
UITextType* TypeOf(reef::TextLabel* label) {
    if (!label) return nullptr;
    reef::Node* n = label->GetNode();
    UITextType* t = n->GetComponent<UITextType>();
    return t ? t : n->AddComponent<UITextType>();
}
}  // namespace

void UITextTypeUtility::TypeText(reef::TextLabel* label, std::string_view text, float speed,
                                 UITextType::OnComplete onComplete) {
    UITextType* t = TypeOf(label);
    if (!t) return;
    t->SetText(text, speed);
    // Replaces the former callback even when onComplete is empty.
    t->SetOnComplete(std::move(onComplete));
}

bool UITextTypeUtility::IsSkipable(reef::TextLabel* label) {
    UITextType* t = TypeOf(label);
    return t && t->IsSkipable();
}

void UITextTypeUtility::SkipTypeText(reef::TextLabel* label) {
    if (UITextType* t = TypeOf(label)) t->SkipTypeText();
}
