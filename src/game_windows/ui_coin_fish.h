// The coin-fish window: shows the coins a caught coin fish brings; collecting runs the main
// screen's follow-up, then credits them. Closing credits nothing.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class TextLabel;
}
class UIPopAnimate;

class UICoinFish : public reef::Component {
    REEF_COMPONENT(UICoinFish)
  public:
    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::TextLabel> numTex;  // "+" and the amount

    // Shows `coinNum` and keeps `okAction` for the collect.
    void Init(double coinNum, std::function<void()> okAction);
    // Runs the follow-up, adds the coins, saves, closes.
    void ClickGetBtn();
    // Plays the out-animation: nothing is credited, the follow-up does not run.
    void Close();

    double Coins() const { return coins; }
    void DeclareRefs(reef::RefVisitor& v) override { v(pop, numTex); }

  private:
    double coins = 0;
    std::function<void()> action;
};
