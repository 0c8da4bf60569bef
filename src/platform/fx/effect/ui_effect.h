// The UI effect: greys out and/or flashes the graphics of its node.
//
// Effect factor 0…1 blends each pixel towards its grey (luminance); colour factor 0…1 then
// blends it towards the flash colour. Alpha is left alone. Both factors are clamped, so a
// tween may overshoot (out-back) without leaving the range.
//
// What the renderer reads: for each graphic it draws, UIEffect::Find(node) (null: draw as
// is); with an effect, draw the graphic's pixels through Apply() (or the free function with
// the same arguments), e.g. from a cached grey variant blended by EffectFactor() and a
// flash-colour fill blended by ColorFactor().
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reef {

class Node;

// A colour as it looks under the effect.
Color ApplyUIEffect(Color c, float effectFactor, float colorFactor, Color flashColor);

class UIEffect final : public Component {
    REEF_COMPONENT(UIEffect)
public:
    UIEffect() : Component(DrawRole::Effect) {}
    float EffectFactor() const { return effectFactor_; }
    void SetEffectFactor(float f);
    float ColorFactor() const { return colorFactor_; }
    void SetColorFactor(float f);
    Color FlashColor() const { return flashColor_; }
    void SetFlashColor(Color c) { flashColor_ = c; }
    // Whether the graphics of descendant nodes are affected as well (default: this node only).
    bool AffectsChildren() const { return affectsChildren_; }
    void SetAffectsChildren(bool on) { affectsChildren_ = on; }
    // Nothing to do: both factors are 0.
    bool IsIdentity() const { return effectFactor_ == 0 && colorFactor_ == 0; }

    Color Apply(Color c) const {
        return ApplyUIEffect(c, effectFactor_, colorFactor_, flashColor_);
    }

    // The effect over graphics drawn for `node`: its own enabled effect, else the nearest
    // ancestor's enabled one that affects children; null when none.
    static const UIEffect* Find(const Node& node);

private:
    float effectFactor_ = 0;
    float colorFactor_ = 0;
    Color flashColor_ = Color::White();
    bool affectsChildren_ = false;
};

}  // namespace reef
