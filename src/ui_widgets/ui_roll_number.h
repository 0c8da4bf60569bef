// A counter label that rolls smoothly from the shown value to a new target.
//
// Owners only assign `targetValue`; each frame the shown value closes `lerpValue` of the
// remaining gap (at 60 frames per second) and the label is rewritten when its text changes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace reef {
class TextLabel;
}

class UIRollNumber : public reef::Component {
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
    float value = 0;                          // the value now shown
    bool showPlusSymbol = false;              // "+" before the whole text for values >= 0
    float _targetValue = 0;
    float lerpValue = 0.1f;                // share of the gap closed per 1/60 s
    bool playAtStart = true;               // show and start rolling at creation
    float runWaitTimer = 0;                // seconds between a roll request and the roll
    std::string formatTemplate = "{{0}}";  // every "{{0}}" becomes the number
    VALUE_TYPE valueType = INTEGER;
    bool isScrolling = false;
    bool isDelayWait = false;
    reef::Signal<> scrollEndEvent;  // once each time a roll reaches its target

    float targetValue() const { return _targetValue; }
    // Stores the target and requests a roll.
    void targetValue(float v);
    void ScrollTo(float target) { targetValue(target); }
    // Requests a roll towards the current target: at once, or after runWaitTimer.
    void Scroll();
    // Starts the roll (what the delayed start calls).
    void ActiveScroll();
    // Jumps to the target without the end event; cancels a pending start.
    void Stop();
    // Shows `v` at once; the end event follows on the next frame (or after the delay).
    void ForceSetValue(float v);
    // Writes the formatted value into the label when the text changed.
    void UpdateText();

    static std::string Format(float value, VALUE_TYPE type);
    static std::string ParseTimer(float timer, bool isFullTimer);

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(textLabel, scrollEndEvent); }

  private:
    // Scratch texts reused every frame, so a roll does not allocate once they have grown.
    std::string number_;
    std::string text_;
};
