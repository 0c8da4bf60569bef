// Values of a particle system's settings: curves over a 0…1 span, colour gradients, values
// drawn per particle, and the seeded random source that draws them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace reef {

struct CurveKey {
    float t = 0;  // 0…1
    float value = 0;
};

// Piecewise linear over its keys (sorted by t), flat outside them; no keys reads as 1.
struct ParticleCurve {
    std::vector<CurveKey> keys;
    float Evaluate(float t) const;
};

struct GradientKey {
    float t = 0;  // 0…1
    Color color;
};

// Piecewise linear colour over its keys (sorted by t); no keys reads as white.
struct ParticleGradient {
    std::vector<GradientKey> keys;
    Color Evaluate(float t) const;
};

enum class ParticleValueMode {
    Constant,       // always `constant`
    RandomBetween,  // uniformly between `min` and `max`, drawn per particle
    Curve,          // `curve` at the system's progress through its cycle, times `multiplier`
};

struct ParticleValue {
    ParticleValueMode mode = ParticleValueMode::Constant;
    float constant = 0;
    float min = 0, max = 0;
    ParticleCurve curve;
    float multiplier = 1;

    static ParticleValue Of(float v) { return {ParticleValueMode::Constant, v, v, v, {}, 1}; }
    static ParticleValue Between(float a, float b) {
        return {ParticleValueMode::RandomBetween, b, a, b, {}, 1};
    }
    static ParticleValue FromCurve(ParticleCurve c, float multiplier = 1) {
        return {ParticleValueMode::Curve, 0, 0, 0, std::move(c), multiplier};
    }
    // cycleT: progress through the system's cycle, 0…1; random01: a draw in [0, 1).
    float Evaluate(float cycleT, float random01) const;
};

// Small, fast, seedable (xorshift32); the same seed gives the same particles.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Next01() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Next01(); }

private:
    uint32_t state_ = 1;
};

}  // namespace reef
