// SineBase: the driver of every periodic effect of the behaviour library. It advances a
// phase with the frame time, evaluates one of five wave shapes, scales it by a magnitude
// and hands the value to its subclass each frame (BhvSine, MaterialSineColor, UISineColor).
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace BrinUtils {

class SineBase : public reef::Component {
  public:
    enum Wave : int32_t { sine = 0, triangle = 1, sawtooth = 2, reverseSawtooth = 3, square = 4 };

    Wave wave = sine;
    float period = 4;              // seconds of one cycle; 0 freezes the phase at 0
    float periodOffset = 0;        // seconds: where the phase starts
    float periodOffsetRandom = 0;  // up to this many random seconds added to the start
    float _magnitude = 1;          // amplitude (property magnitude)
    float magnitudeRandom = 0;     // up to this much random amplitude added
    float value = 0;               // last output
    float i = 0;                   // phase in radians, kept in [0, 2π)
    float mag = 1;                 // effective amplitude
    float initialValue = 0;        // rest value of the driven channel
    float lastKnownValue = 0;      // channel value written last

    float magnitude() const { return _magnitude; }
    // Sets the amplitude and draws a new random extra on top of it.
    void magnitude(float v);
    float GetValue() const { return value; }
    // Jumps to a fraction of a cycle (0.25 = a quarter) and outputs for it.
    void setPase(float x);
    // Outputs for the current phase without advancing it.
    void _UpdateFromPhase();

    // The wave shape at phase x (radians, taken mod 2π), in [-1, 1].
    static float Evaluate(Wave wave, float x);

    void OnCreate() override;
    void OnUpdate() override;

  protected:
    SineBase() = default;
    SineBase(const SineBase&) = default;
    virtual void Init() = 0;
    virtual void UpdateFromPhase(float value) = 0;
    // The colour drivers' own creation step: amplitude 1, rest 0.5, a half-cycle head start.
    void InitColorDriver();
};

}  // namespace BrinUtils
