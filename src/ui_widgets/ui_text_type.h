// A label that types its text out character by character, like a typewriter.
//
// An inline "[speed=0.2]" changes the seconds per character from there on and is never
// shown. Rich-text tags of the label (<b>, <i>, <size=…>, <color=#RRGGBBAA>) appear whole,
// and the most recently opened one is closed in the label while its span is being typed,
// so the label always holds well-formed text. A character is a whole UTF-8 code point.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace reef {
class TextLabel;
}

class UITextType : public reef::Component {
    REEF_COMPONENT(UITextType)
  public:
    using OnComplete = std::function<void()>;

    bool activeAtStart = true;   // retype the label's own text at creation
    float delay = 0.1f;          // before that retyping
    float _defaultSpeed = 0.05f; // seconds per character; a positive speed to SetText replaces it
    reef::Signal<> OnTyping;        // after each typed character
    reef::Signal<> OnTypeComplete;  // when typing reaches the end (not on a skip)
    reef::Handle<reef::TextLabel> label;  // this node's label when unset
    std::string _currentText;  // typed so far, tags included
    std::string _finalText;    // the whole text without speed tags
    OnComplete _onCompleteCallback;

    // Empties the label and types `text` (speed > 0 becomes the default speed). The first
    // step runs at once: a text without characters completes before this returns.
    void SetText(std::string_view text, float speed);
    // Stops typing, shows the whole text and runs the completion callback.
    void SkipTypeText();
    // True while a typing routine runs.
    bool IsSkipable() const { return typing_; }
    // Kept for later texts too.
    void SetOnComplete(OnComplete callback) { _onCompleteCallback = std::move(callback); }
    // Takes the label's text, empties the label, waits, then types that text.
    reef::Routine DelaySetText(float delay);
    // The text with every "[speed=…]" removed (to the end when it has no "]").
    static std::string ReplaceSpeed(std::string_view text);
    // The same into `out` (replaced, its storage reused); `text` must not view `out`.
    static void ReplaceSpeed(std::string_view text, std::string& out);
    // Fills `label` from this node when unset.
    void Init();

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(OnTyping, OnTypeComplete, label); }

  private:
    // Types typed_ (the text as given, speed tags included).
    reef::Routine TypeText();
    void ShowTyped(std::string_view openTag);

    reef::RoutineId typing_id_ = 0;
    bool typing_ = false;
    std::string shown_;  // scratch: typed text plus the closing tag
    std::string typed_;  // the text being typed; kept so retyping reuses its storage
};

// The typewriter as calls on a label; each adds a UITextType to the label's node when missing.
struct UITextTypeUtility {
    // Types `text`, then stores onComplete as the completion callback.
    static void TypeText(reef::TextLabel* label, std::string_view text, float speed,
                         UITextType::OnComplete onComplete);
    static bool IsSkipable(reef::TextLabel* label);
    static void SkipTypeText(reef::TextLabel* label);
};
