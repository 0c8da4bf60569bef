#include "platform/tween/tween_shapes.h"

#include <cmath>

namespace reef::tween_detail {
namespace {

// A uniform value in [-1, 1] that depends only on its inputs.
float Noise(uint64_t seed, uint64_t point, uint64_t axis) {
    uint64_t z = seed + point * 0x9e3779b97f4a7c15ull + axis * 0xd1b54a32d192ed03ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

// Jolt point i of n (0 and n are the rest point).
Vec3 ShakePoint(int i, int n, Vec3 strength, float randomness, bool fadeOut, uint64_t seed) {
    if (i <= 0 || i >= n) return {};
    float fade = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n - 1) : 1.0f;
    float spread = randomness * kDeg2Rad;
    // Each axis flips side at every point; randomness turns the flip by up to ± spread.
    auto axis = [&](float s, uint64_t a) {
        float angle =
            static_cast<float>(i) * kPi + Noise(seed, static_cast<uint64_t>(i), a) * spread;
        return s * fade * std::cos(angle);
    };
    return {axis(strength.x, 0), axis(strength.y, 1), axis(strength.z, 2)};
}

}  // namespace

float JumpArc(float t, int jumps) {
    if (t <= 0 || t >= 1 || jumps <= 0) return 0;
    float s = t * static_cast<float>(jumps);
    float u = s - std::floor(s);
    return 4 * u * (1 - u);
}

float PunchWave(float t, float swings, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    float w = std::sin(kPi * swings * t);
    if (w < 0) w *= elasticity;
    return w * (1 - t);
}

Vec3 ShakeOffset(float t, int segments, Vec3 strength, float randomness, bool fadeOut,
                 uint64_t seed) {
    if (t <= 0 || t >= 1 || segments < 1) return {};
    float s = t * static_cast<float>(segments);
    int i = static_cast<int>(std::floor(s));
    float f = s - static_cast<float>(i);
    Vec3 p0 = ShakePoint(i, segments, strength, randomness, fadeOut, seed);
    Vec3 p1 = ShakePoint(i + 1, segments, strength, randomness, fadeOut, seed);
    return Lerp(p0, p1, f);
}

}  // namespace reef::tween_detail
