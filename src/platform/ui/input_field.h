// Input field: one line of text the player edits.
//
// A click focuses the field (one field at a time); typed text and Backspace go to the
// focused field, Return ends the edit, and so does focusing another field or deactivating
// this one. Each change of the text fires onValueChanged; the end of an edit fires
// onEndEdit with the text. The text shows in `textComponent`. The window backend feeds the
// keyboard through TypeText, Backspace and Submit; tests and scripts may call them too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/node.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_event.h"

namespace reef {

class TextLabel;

class InputField final : public Component, public IClickHandler {
    REEF_COMPONENT(InputField)
  public:
    enum class ContentType : uint8_t { Standard, IntegerNumber };

    Handle<TextLabel> textComponent;  // shows the text
    ContentType contentType = ContentType::Standard;
    int32_t characterLimit = 0;  // code points; 0: none
    bool interactable = true;
    Signal<std::string> onValueChanged;
    Signal<std::string> onEndEdit;

    const std::string& Text() const { return text_; }
    // Sets the text (shown at once) and fires onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool IsFocused() const;
    // Focuses this field, ending the edit of the one focused before.
    void ActivateInputField();
    // Ends the edit: unfocuses and fires onEndEdit.
    void DeactivateInputField();

    // The focused field of the current engine, or null.
    static InputField* Focused();
    // Keyboard input for the focused field (nothing without one).
    static void TypeText(std::string_view utf8);
    static void Backspace();
    static void Submit();

    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;
    void DeclareRefs(RefVisitor& v) override { v(textComponent, onValueChanged, onEndEdit); }

  private:
    void Show();
    // Whether the code point `c` may follow `current`.
    bool Accepts(std::string_view c, const std::string& current) const;

    std::string text_;
    static inline Handle<InputField> focused_;
};

}  // namespace reef
