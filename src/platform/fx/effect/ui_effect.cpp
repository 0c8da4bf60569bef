/*
 * Computes how a colour looks greyed and flashed, and finds the effect that governs a node by
 * walking up its ancestors.
 */
#include "platform/fx/effect/ui_effect.h"

#include <algorithm>

#include "platform/core/node.h"

namespace reef {

namespace {
// NaN and out-of-range values land inside 0…1.
float Clamp01(float f) { return f >= 0 ? (f <= 1 ? f : 1) : 0; }
}  // namespace

Color ApplyUIEffect(Color c, float effectFactor, float colorFactor, Color flash) {
    const float e = Clamp01(effectFactor), k = Clamp01(colorFactor);
    // The weights add up to 1, so white and greys come out unchanged.
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    Color out{Lerp(c.r, grey, e), Lerp(c.g, grey, e), Lerp(c.b, grey, e), c.a};
    // Blends from the greyed result, so a colour factor of 1 gives the plain flash colour whatever
    // the effect factor.
    return {Lerp(out.r, flash.r, k), Lerp(out.g, flash.g, k), Lerp(out.b, flash.b, k), c.a};
}

void UIEffect::SetEffectFactor(float f) { effectFactor_ = Clamp01(f); }
void UIEffect::SetColorFactor(float f) { colorFactor_ = Clamp01(f); }

const UIEffect* UIEffect::Find(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        for (int i = 0; i < n->ComponentCount(); ++i) {
            const Component* c = n->ComponentAt(i);
            // The static_cast below rests on this test: a component with DrawRole::Effect must be
            // a UIEffect.
            if (c->GetDrawRole() != DrawRole::Effect) continue;
            auto* e = static_cast<const UIEffect*>(c);
            if (e->Enabled() && !n->IsPendingDestroy() && (n == &node || e->affectsChildren_))
                return e;
        }
    }
    return nullptr;
}

}  // namespace reef
