// A rolling value fed into another component of its node (a slider) instead of a label.
#pragma once

#include <cstdint>

#include "ui_widgets/rolling_value.h"

class UIRollCustom : public RollingValue {
    REEF_COMPONENT(UIRollCustom)

  public:
    enum ComponentType : int32_t {
        Text = 0,    // shows nothing
        Slider = 1,  // the node's slider takes the value
    };

    ComponentType compType = Text;

    // Hands the value to the slider of this node (looked up on each call).
    void UpdateComp();


  protected:
    void Show() override { UpdateComp(); }
};
