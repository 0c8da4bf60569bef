// Canvas scaler: how the 1080 × 1920 canvas meets a screen of another shape.
//
// Without a scaler (or in Fit mode) the whole canvas shows, letterboxed. In
// MatchWidthOrHeight mode the canvas scale follows the screen's width (match 0), its
// height (match 1) or a blend of the two in between (blended logarithmically, so 0.5 sits
// halfway between the two scales in ratio); what the scale pushes past the screen's edges
// is cut off. Put it on a root canvas; the renderer and the pointer use the scaler of the
// first root canvas that has one.
#pragma once

#include "platform/core/component.h"

namespace reef {

class Engine;

enum class ScreenMatchMode : uint8_t { Fit, MatchWidthOrHeight };

class CanvasScaler final : public Component {
    REEF_COMPONENT(CanvasScaler)
  public:
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Fit;
    float matchWidthOrHeight = 0;  // 0: width … 1: height

    // Output pixels per canvas unit on an output of `w` × `h` pixels.
    float ScaleFor(float w, float h) const { return Scale(screenMatchMode, matchWidthOrHeight, w, h); }
    static float Scale(ScreenMatchMode mode, float match, float w, float h);
    // The scaler of the first root canvas of the engine that has an enabled one, or null.
    static const CanvasScaler* Find(Engine& engine);
};

}  // namespace reef
