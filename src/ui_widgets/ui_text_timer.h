// A label that counts seconds down and shows what is left (or the share gone by), then
// fires its finish callbacks and stops.
//
// The label shows the time the frame after StartTimer; when the count reaches zero the
// label keeps the last value it showed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace reef {
class Node;
class TextLabel;
}  // namespace reef

class UITextTimer : public reef::Component {
    REEF_COMPONENT(UITextTimer)
  public:
    enum TIMER_TYPE : int32_t {
        INTER = 0,         // whole seconds left, a tie rounding to even
        PERCENTAGE = 1,    // share gone by, whole percent: "75%"
        TIMER_MINUTE = 2,  // "01:02"
        TIMER_SECOND = 3,  // "01:02:05"
        TIMER_MS = 4,      // "01:02:05:500"
    };

    reef::Handle<reef::TextLabel> textLabel;  // this node's label when unset at creation
    std::string finishLabelString;            // kept with the timer; not shown by it
    TIMER_TYPE timeType = TIMER_SECOND;
    std::string timerTag;  // what Find looks for
    float timer = 0;       // seconds left
    float targetTimer = 9.9f;
    bool isPause = true;
    reef::Signal<> finishEvents;
    bool activeAtStart = false;  // count targetTimer down from creation

    // Counts `timeSecond` down from now; a non-empty text or tag replaces the stored one.
    void StartTimer(float timeSecond, std::string_view finishText = {}, std::string_view tag = {});
    // Stops counting; with forceTrigger the finish callbacks fire at once.
    void StopTimer(bool forceTrigger);
    void OnFinishTimer() { finishEvents.Invoke(); }
    // The share of targetTimer gone by, 0 … 1 (1 when targetTimer is 0).
    float getPercentage() const;
    // Writes the display form of `timer` into the label.
    void UpdateText();

    // "hh:mm" ("min"), "hh:mm:ss:mmm" ("ms") or "hh:mm:ss" (any other unit); hours wrap at 24.
    static std::string ParseTimeStamp(float timeStamp, std::string_view timerUnit);
    // Same, appended to `out`.
    static void AppendTimeStamp(std::string& out, float timeStamp, std::string_view timerUnit);
    // The first timer with that tag on an active node at or under `node`.
    static UITextTimer* Find(const reef::Node* node, std::string_view tag);

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(textLabel, finishEvents); }

  private:
    std::string text_;  // scratch, so that counting does not allocate once grown
};
