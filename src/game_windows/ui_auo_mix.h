// The auto-merge offer: starts a three-minute auto-merge on the main screen and counts
// the runs left, 20 a day. The allowance is refilled when the offer is opened a full day
// or more after the end of the latest run.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class TextLabel;
}
class UIPopAnimate;

class UIAuoMix : public reef::Component {
    REEF_COMPONENT(UIAuoMix)
  public:
    static constexpr int kRunsPerDay = 20;
    static constexpr const char* kNoneLeftTip = "tip.autoMixNone";

    reef::Handle<UIPopAnimate> pop;                // the window's animator
    reef::Handle<reef::TextLabel> remainCountsTex;  // "autoMix.remain"

    // Refills the allowance when due, shows the runs left, plays the in-animation.
    void Init();
    // Starts a run when one is left (and closes); otherwise the notice, and the window stays.
    void ClickAutoMixBtn();
    // Plays the out-animation.
    void Close();

    void DeclareRefs(reef::RefVisitor& v) override { v(pop, remainCountsTex); }

  private:
    void ShowRemain();
};
