/*
 * Counts a number of seconds down by the frame time and rewrites the label on each frame that
 * still has time left. StartTimer sets the remaining and the target time and lifts the pause;
 * OnUpdate then counts until zero, where it pauses the timer and fires the finish signal.
 * UpdateText picks the display form from timeType and builds it in a reused buffer.
 */
#include "ui_widgets/ui_text_timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core_utils/number_text.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/text_label.h"

namespace {

// Two digits with a leading zero below 10 (negative values as they come).
void AppendPadded(std::string& out, int v) {
    if (v < 10) out += '0';
    fmt::format_to(std::back_inserter(out), "{}", v);
}

}  // namespace

void UITextTimer::OnCreate() {
    if (!textLabel) textLabel = GetComponent<reef::TextLabel>();
    if (activeAtStart) StartTimer(targetTimer, finishLabelString, "");
}

void UITextTimer::OnUpdate() {
    if (isPause) return;
    timer -= reef::Time::DeltaTime();
    if (timer <= 0) {
        // Set before the callbacks run, so a callback that calls StartTimer leaves the timer
        // running.
        isPause = true;
        finishEvents.Invoke();
        return;
    }
    UpdateText();
}

void UITextTimer::StartTimer(float timeSecond, std::string_view finishText, std::string_view tag) {
    if (!tag.empty()) timerTag = tag;
    if (!finishText.empty()) finishLabelString = finishText;
    // Both are set, so the share gone by begins at 0; after StartTimer(8) with 2 seconds left it
    // is 1 - 2 / 8 = 0.75.
    timer = targetTimer = timeSecond;
    isPause = false;
}

void UITextTimer::StopTimer(bool forceTrigger) {
    isPause = true;
    if (forceTrigger) OnFinishTimer();
}

float UITextTimer::getPercentage() const {
    // The last step can take timer slightly below 0, which puts p above 1; the clamp brings it
    // back to 1.
    const float p = 1 - timer / targetTimer;
    return std::isnan(p) ? 1.0f : std::clamp(p, 0.0f, 1.0f);  // 0 / 0: nothing left
}

void UITextTimer::AppendTimeStamp(std::string& out, float t, std::string_view unit) {
    // Each unit is the remainder within the next larger one, rounded down: 3725.5 gives ms 500, s
    // 5, m 2 and h 1.
    const int ms = static_cast<int>(std::floor(std::fmod(t * 1000.0f, 1000.0f)));
    const int s = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    const int m = static_cast<int>(std::floor(std::fmod(t / 60.0f, 60.0f)));
    const int h = static_cast<int>(std::floor(std::fmod(t / 3600.0f, 24.0f)));
    AppendPadded(out, h);
    out += ':';
    AppendPadded(out, m);
    if (unit == "min") return;
    out += ':';
    AppendPadded(out, s);
    if (unit != "ms") return;
    out += ':';
    if (ms < 100) out += '0';
    fmt::format_to(std::back_inserter(out), "{}", ms);
}

std::string UITextTimer::ParseTimeStamp(float t, std::string_view unit) {
    std::string out;
    AppendTimeStamp(out, t, unit);
    return out;
}

void UITextTimer::UpdateText() {
    reef::TextLabel* label = textLabel.Get();
    if (!label) return;
    text_.clear();
    switch (timeType) {
        case INTER:
            fmt::format_to(std::back_inserter(text_), "{}",
                           BrinUtils::RoundToInt32HalfEven(static_cast<double>(timer)));
            break;
        case PERCENTAGE:
            fmt::format_to(std::back_inserter(text_), "{}%",
                           static_cast<int>(std::floor(100.0f * getPercentage())));
            break;
        case TIMER_MINUTE:
            AppendTimeStamp(text_, timer, "min");
            break;
        case TIMER_SECOND:
            AppendTimeStamp(text_, timer, "sec");
            break;
        case TIMER_MS:
            AppendTimeStamp(text_, timer, "ms");
            break;
    }
    label->SetText(text_);
}

// Searches depth first, a node's own components before its children. An inactive node ends the
// search of its whole subtree, and an empty tag matches a timer whose tag is empty.
UITextTimer* UITextTimer::Find(const reef::Node* node, std::string_view tag) {
    if (!node || !node->ActiveInHierarchy()) return nullptr;
    for (int i = 0; i < node->ComponentCount(); ++i)
        if (auto* t = dynamic_cast<UITextTimer*>(node->ComponentAt(i));
            t && !t->IsPendingDestroy() && t->timerTag == tag)
            return t;
    for (const auto& child : node->Children())
        if (UITextTimer* t = Find(child.get(), tag)) return t;
    return nullptr;
}
