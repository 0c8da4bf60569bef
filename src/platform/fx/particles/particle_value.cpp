#include "platform/fx/particles/particle_value.h"

namespace reef {

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& b = keys[i];
        if (t <= b.t) {
            const CurveKey& a = keys[i - 1];
            float span = b.t - a.t;
            return span > 0 ? Lerp(a.value, b.value, (t - a.t) / span) : b.value;
        }
    }
    return keys.back().value;
}

Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().t) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const GradientKey& b = keys[i];
        if (t <= b.t) {
            const GradientKey& a = keys[i - 1];
            float span = b.t - a.t;
            return span > 0 ? Lerp(a.color, b.color, (t - a.t) / span) : b.color;
        }
    }
    return keys.back().color;
}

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
