/*
 * Blends the figure from the colour read at creation to the target colour as the wave goes from −1
 * to 1.
 */
#include "behaviours/material_sine_color.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/fx/skeleton/armature_display.h"

namespace BrinUtils {

void MaterialSineColor::OnCreate() {
    Init();
    meshRenderer = GetNode()->GetComponent<reef::ArmatureDisplay>();
    if (reef::ArmatureDisplay* a = meshRenderer.Get()) currentColor = a->color;
}

void MaterialSineColor::UpdateFromPhase(float v) {
    // A wave of 0 gives the halfway blend.
    if (reef::ArmatureDisplay* a = meshRenderer.Get())
        a->color = reef::Lerp(currentColor, targetColor, std::clamp((v + 1) / 2, 0.0f, 1.0f));
}

}  // namespace BrinUtils
