/*
 * Passes the rolled value to the node's slider each time Show runs, if compType is Slider.
 */
#include "ui_widgets/ui_roll_custom.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/slider.h"

void UIRollCustom::UpdateComp() {
    if (compType != Slider) return;
    if (auto* slider = GetComponent<reef::Slider>()) slider->SetValue(value);
}
