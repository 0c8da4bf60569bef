/*
 * Evaluates curves, gradients and per-particle values, with one keyed interpolation shared by
 * numbers and colours.
 */
#include "platform/fx/particles/particle_value.h"

namespace reef {

namespace {

// Linear between the keys around t; the first and last key hold beyond the ends.
template <class Key, class V>
V EvaluateKeys(const std::vector<Key>& keys, float t, V Key::*value, V whenEmpty) {
    if (keys.empty()) return whenEmpty;
    if (t <= keys.front().t) return keys.front().*value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Keys (0.2, 1) and (0.6, 3) at t 0.3 are a quarter of the way along and give 1.5. Two
        // keys with the same t form a step: the earlier holds at that t, the later just after it.
        if (t <= b.t) {
            const Key& a = keys[i - 1];
            float span = b.t - a.t;
            return span > 0 ? Lerp(a.*value, b.*value, (t - a.t) / span) : b.*value;
        }
    }
    return keys.back().*value;
}

}  // namespace

float ParticleCurve::Evaluate(float t) const { return EvaluateKeys(keys, t, &CurveKey::value, 1.0f); }

Color ParticleGradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, &GradientKey::color, Color::White());
}

// Callers pass a draw in every mode, so changing the mode does not shift later random numbers.
float ParticleValue::Evaluate(float cycleT, float random01) const {
    switch (mode) {
        case ParticleValueMode::Constant:
            return constant;
        case ParticleValueMode::RandomBetween:
            return Lerp(min, max, random01);
        case ParticleValueMode::Curve:
            return curve.Evaluate(cycleT) * multiplier;
    }
    return constant;
}

}  // namespace reef
