/*
 * Maps the wave value onto a colour blend: -1 gives currentColor, 0 the halfway mix and 1
 * targetColor, clamped beyond.
 */
#include "ui_widgets/ui_sine_color.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/ui/graphic.h"

void UISineColor::OnCreate() {
    Init();
    graphic = GetNode()->GetComponent<reef::Graphic>();
}

void UISineColor::UpdateFromPhase(float v) {
    if (reef::Graphic* g = graphic.Get())
        g->SetColor(reef::Lerp(currentColor, targetColor, std::clamp((v + 1) * 0.5f, 0.0f, 1.0f)));
}
