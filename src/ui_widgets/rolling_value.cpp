#include "ui_widgets/rolling_value.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace {
constexpr float kSnap = 0.001f;  // a roll ends this close to its target
}

void RollingValue::targetValue(float v) {
    _targetValue = v;
    Scroll();
}

void RollingValue::Scroll() {
    if (isScrolling) return;  // the running roll follows the new target
    if (runWaitTimer > 0) {
        if (isDelayWait) return;
        isDelayWait = true;
        ScheduleCall("ActiveScroll", runWaitTimer, [this] { ActiveScroll(); });
        return;
    }
    isScrolling = true;
    isDelayWait = false;
}

void RollingValue::ActiveScroll() {
    isScrolling = true;
    isDelayWait = false;
}

void RollingValue::Stop() {
    value = _targetValue;
    CancelCall("ActiveScroll");
    isScrolling = false;
    isDelayWait = false;
    Show();
}

void RollingValue::OnCreate() {
    if (!playAtStart) return;
    Show();
    Scroll();
}

void RollingValue::OnUpdate() {
    if (!isScrolling) return;
    float t = std::clamp(reef::Time::DeltaTime() * 60.0f * lerpValue, 0.0f, 1.0f);
    const float before = value;
    value = value + (_targetValue - value) * t;
    Show();
    // Far from zero a float cannot come within the snap distance (its steps are wider), and
    // the share of a small gap rounds away to nothing: a step that no longer moves the value
    // ends the roll as well, and then the target itself is shown.
    const bool stalled = t > 0 && value == before && value != _targetValue;
    if (stalled || std::fabs(value - _targetValue) <= kSnap) {
        value = _targetValue;
        if (stalled) Show();
        // Cleared before the listeners run so that one of them may start the next roll.
        isScrolling = false;
        scrollEndEvent.Invoke();
    }
}
