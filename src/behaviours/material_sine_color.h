// MaterialSineColor: pulses the material colour of the figure drawn on this node (its
// skeletal display) from the figure's own colour to `targetColor` and back.
#pragma once

#include "behaviours/sine_base.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reef {
class ArmatureDisplay;
}

namespace BrinUtils {

class MaterialSineColor : public SineBase {
    REEF_COMPONENT(MaterialSineColor)
  public:
    reef::Color targetColor{1, 0, 0, 1};
    reef::Color currentColor = reef::Color::White();  // the figure's own colour, read at creation
    reef::Handle<reef::ArmatureDisplay> meshRenderer;

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(meshRenderer); }

  protected:
    void Init() override { InitColorDriver(); }
    void UpdateFromPhase(float v) override;
};

}  // namespace BrinUtils
