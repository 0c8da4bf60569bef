/*
 * Works out the canvas scale for an output size and finds the scaler in charge.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace reef {

float CanvasScaler::Scale(ScreenMatchMode mode, float match, float w, float h) {
    const float sx = w / kCanvasSize.x, sy = h / kCanvasSize.y;
    // The negated comparisons also catch NaN, and keep zero or negative ratios away from the
    // logarithms.
    if (mode == ScreenMatchMode::Fit || !(sx > 0) || !(sy > 0)) return std::min(sx, sy);
    const float m = std::clamp(std::isnan(match) ? 0.0f : match, 0.0f, 1.0f);
    // Blends exponents: ratios 1 and 4 at match 0.5 give 2, where a linear blend would give 2.5.
    return std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * m);
}

const CanvasScaler* CanvasScaler::Find(Engine& engine) {
    UiSystem* ui = engine.FindService<UiSystem>();
    if (!ui) return nullptr;
    for (const Canvas* c : ui->RootCanvases()) {
        const Node* n = c ? c->GetNode() : nullptr;
        const CanvasScaler* s = n ? n->GetComponent<CanvasScaler>() : nullptr;
        if (s && s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

}  // namespace reef
