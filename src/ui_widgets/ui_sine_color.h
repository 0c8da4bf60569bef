// UISineColor: pulses the colour of this node's UI graphic from `currentColor` to
// `targetColor` and back, once per period of its wave.
#pragma once

#include "behaviours/sine_base.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class Graphic;
}

class UISineColor : public BrinUtils::SineBase {
    REEF_COMPONENT(UISineColor)
  public:
    reef::Color targetColor{1, 0, 0, 1};
    reef::Color currentColor = reef::Color::White();
    reef::Handle<reef::Graphic> graphic;

    // Starts at phase 0 (no random start): the pulse begins at `currentColor`.
    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(graphic); }

  protected:
    void Init() override { InitColorDriver(); }
    void UpdateFromPhase(float v) override;
};
