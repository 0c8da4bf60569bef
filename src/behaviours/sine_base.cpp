/*
 * Turns elapsed time into a wave value and passes it to the subclass. OnCreate sets the starting
 * phase and amplitude, then calls Init; OnUpdate advances i, and _UpdateFromPhase computes value
 * and hands it on. setPase ends in the same step, so a jump shows at once.
 */
#include "behaviours/sine_base.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"

namespace BrinUtils {


namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalfPi = 4.712389f;
constexpr float kPi = 3.1415927f;

// Scene behaviours draw from the engine's source (seeded by --seed), so they never shift the
// game's own sequence.
float Random01() { return static_cast<float>(reef::Random::Value()); }

float Wrap(float x) {
    // fmod keeps the sign of its input, so -1 stays -1 here and is lifted to about 5.28 below.
    x = std::fmod(x, kTwoPi);
    return x < 0 ? x + kTwoPi : x;
}
}  // namespace

float SineBase::Evaluate(Wave w, float x) {
    x = Wrap(x);
    switch (w) {
        case sine: return std::sin(x);
        case triangle:
            if (x <= kHalfPi) return x / kHalfPi;
            // Falls from 1 at π/2 to -1 at 3π/2; x = π gives 1 - 1 = 0.
            if (x <= kThreeHalfPi) return 1 - (x - kHalfPi) * 2 / kPi;
            return (x - kThreeHalfPi) / kHalfPi - 1;
        case sawtooth: return 2 * x / kTwoPi - 1;
        case reverseSawtooth: return 1 - 2 * x / kTwoPi;
        case square: return x < kPi ? -1.0f : 1.0f;
    }
    return 0;
}

void SineBase::magnitude(float v) {
    _magnitude = v;
    mag = v + Random01() * magnitudeRandom;
}

void SineBase::setPase(float x) {
    i = Wrap(x * kTwoPi);
    _UpdateFromPhase();
}

void SineBase::_UpdateFromPhase() {
    value = Evaluate(wave, i) * mag;
    UpdateFromPhase(value);
}

void SineBase::OnCreate() {
    // With a period of 4, an offset of 1 s starts at π/2. The test keeps a zero period out of the
    // division.
    i = period != 0 ? Wrap(kTwoPi * (periodOffset + Random01() * periodOffsetRandom) / period) : 0;
    mag = _magnitude + Random01() * magnitudeRandom;
    initialValue = 0;
    Init();
}

void SineBase::OnUpdate() {
    const float dt = reef::Time::DeltaTime();
    if (dt == 0) return;
    i = period != 0 ? Wrap(i + dt / period * kTwoPi) : 0;
    _UpdateFromPhase();
}

void SineBase::InitColorDriver() {
    magnitude(1);
    initialValue = lastKnownValue = 0.5f;
    periodOffset = -period / 2;
}

}  // namespace BrinUtils
