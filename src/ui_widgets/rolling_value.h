// The rolling behind the counters: a shown value that closes a share of the gap to its
// target every frame, optionally after a delay, and reports each arrival.
//
// Owners only assign the target; subclasses say how the value is shown (Show()).
#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"

class RollingValue : public reef::Component {
  public:
    float value = 0;  // the value now shown
    float _targetValue = 0;
    float lerpValue = 0.1f;  // share of the gap closed per 1/60 s
    bool playAtStart = true; // show and start rolling at creation
    float runWaitTimer = 0;  // seconds between a roll request and the roll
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

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(scrollEndEvent); }

  protected:
    RollingValue() = default;
    RollingValue(const RollingValue&) = default;
    // Puts the current value on screen.
    virtual void Show() = 0;
};
