// A rolling value fed into another component of its node (a slider) instead of a label.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/signal.h"

class UIRollCustom : public reef::Component {
    REEF_COMPONENT(UIRollCustom)

  public:
    enum ComponentType : int32_t {
        Text = 0,    // shows nothing
        Slider = 1,  // the node's slider takes the value
    };

    float value = 0;  // the value now shown
    float _targetValue = 0;
    float lerpValue = 0.1f;  // share of the gap closed per 1/60 s
    bool playAtStart = true;
    float runWaitTimer = 0;  // seconds between a roll request and the roll
    bool isScrolling = false;
    bool isDelayWait = false;
    reef::Signal<> scrollEndEvent;  // once each time a roll reaches its target
    ComponentType compType = Text;

    float targetValue() const { return _targetValue; }
    void targetValue(float v);
    void ScrollTo(float target) { targetValue(target); }
    void Scroll();
    void ActiveScroll();
    // Jumps to the target without the end event; cancels a pending start.
    void Stop();
    // Hands the value to the slider of this node (looked up on each call).
    void UpdateComp();

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(scrollEndEvent); }
};
