// Content-size fitter: sizes its node's rectangle to what its content prefers: the layout
// group on the node, else the text label on the node. Applied late in each frame.
#pragma once

#include "platform/core/component.h"

namespace reef {

enum class FitMode : uint8_t { Unconstrained, PreferredSize };

class ContentSizeFitter final : public Component {
    REEF_COMPONENT(ContentSizeFitter)
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    // Sizes the rectangle now.
    void Apply();
    void OnLateUpdate() override { Apply(); }
};

}  // namespace reef
