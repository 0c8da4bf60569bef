// speedUp: the speed-up button. A tap doubles the income line and every lap's coins for 60
// ticks of 1.5 s (90 s) while the countdown under the button reads "00:59" … "00:00".
// timerFade: blinks a canvas group in and out, one fade every 5 s.
#pragma once

#include "platform/core/engine.h"

namespace reef {
class Button;
class TextLabel;
class CanvasGroup;
}  // namespace reef

class speedUp : public reef::Component {
    REEF_COMPONENT(speedUp)
  public:
    static constexpr int kTicks = 60;
    static constexpr float kTickSeconds = 1.5f;

    reef::Handle<reef::Button> button;
    reef::Handle<reef::TextLabel> text;  // the countdown
    reef::Handle<reef::Node> icon;       // not used
    float timer = 0;
    bool isSpeedUp = false;
    int num = kTicks;

    void ClickButton();
    void StopTimer();

    void OnStart() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(button, text, reef::Optional(icon)); }

  private:
    void ShowCount();
};

class timerFade : public reef::Component {
    REEF_COMPONENT(timerFade)
  public:
    reef::Handle<reef::CanvasGroup> obj;
    int t = 0;
    float _timer = 0;

    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(obj); }
};
