#include "ui_widgets/ui_roll_custom.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/slider.h"

void UIRollCustom::targetValue(float v) {
    _targetValue = v;
    Scroll();
}

void UIRollCustom::Scroll() {
    if (isScrolling) return;
    if (runWaitTimer > 0) {
        if (isDelayWait) return;
        isDelayWait = true;
        ScheduleCall("ActiveScroll", runWaitTimer, [this] { ActiveScroll(); });
        return;
    }
    isScrolling = true;
    isDelayWait = false;
}

void UIRollCustom::ActiveScroll() {
    isScrolling = true;
    isDelayWait = false;
}

void UIRollCustom::Stop() {
    value = _targetValue;
    CancelCall("ActiveScroll");
    isScrolling = false;
    isDelayWait = false;
    UpdateComp();
}

void UIRollCustom::UpdateComp() {
    if (compType != Slider) return;
    if (auto* slider = GetComponent<reef::Slider>()) slider->SetValue(value);
}

void UIRollCustom::OnCreate() {
    if (!playAtStart) return;
    UpdateComp();
    Scroll();
}

void UIRollCustom::OnUpdate() {
    if (!isScrolling) return;
    float t = std::clamp(reef::Time::DeltaTime() * 60.0f * lerpValue, 0.0f, 1.0f);
    value = value + (_targetValue - value) * t;
    UpdateComp();
    if (std::fabs(value - _targetValue) <= 0.001f) {
        value = _targetValue;
        isScrolling = false;  // before the listeners, so one may start the next roll
        scrollEndEvent.Invoke();
    }
}
