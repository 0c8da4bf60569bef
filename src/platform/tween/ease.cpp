/*
 * Turns linear progress into eased progress with one formula per curve, and translates between
 * curves and their names. EaseValue settles both ends first and then picks a formula, handing the
 * bounce and elastic families to the helpers above it. The name table is indexed by the enum's
 * numeric value, so its order has to match the enum; the static_assert checks only that the two
 * have the same length.
 */
#include "platform/tween/ease.h"

#include <cctype>
#include <cmath>
#include <string>

namespace reef {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas of equal steepness, each shifted to bottom out at its own time and height.
// Because n is d squared, neighbouring pieces meet at 1: at t = 1/d the first gives n/d² = 1 and
// the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with the classic period 0.3 (0.45 for in-out) and amplitude 1.
float InElastic(float t) {
    // s is a quarter period, which puts the sine at -1 where the shifted t reaches 0, so the curve
    // ends on -1 · -1 = 1.
    constexpr float p = 0.3f, s = p / 4;
    t -= 1;
    return -std::exp2(10 * t) * std::sin((t - s) * 2 * kPiF / p);
}
float OutElastic(float t) {
    constexpr float p = 0.3f, s = p / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPiF / p) + 1;
}
float InOutElastic(float t) {
    constexpr float p = 0.3f * 1.5f, s = p / 4;
    // Progress becomes -1…1, and both branches give 0.5 at the middle, so the halves join without
    // a jump.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::exp2(10 * t) * std::sin((t - s) * 2 * kPiF / p);
    return 0.5f * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPiF / p) + 1;
}

// clang-format off
constexpr std::string_view kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on
static_assert(std::size(kNames) == static_cast<size_t>(Ease::Count));

}  // namespace

float EaseValue(Ease ease, float t, float s) {
    // Not every formula reaches its ends: InExpo at 0 would give 2^-10, about 0.001. These returns
    // pin both ends and also cover t outside the range.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPiF * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // The polynomial in-out curves double t, then run a half-height in-curve below 1 and a
            // half-height out-curve after it. For t = 0.75, 1.5 becomes 0.5 and the result is -0.5
            // · (0.5 · -1.5 - 1) = 0.875.
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            // An even power loses the sign of t - 1, hence the negation that the cubic and quint
            // versions do without.
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InExpo:
            return std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1) return 0.5f * std::exp2(10 * (t - 1));
            return 0.5f * (2 - std::exp2(-10 * (t - 1)));
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            // Drawing each half at half height would halve the overshoot too, so s2 is larger to
            // make up for it. With the default overshoot, both InBack and this curve dip to about
            // -0.1.
            float s2 = s * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s2 + 1) * t - s2));
            t -= 2;
            return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            // The in-curve is the out-curve turned around in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
            return 0.5f * OutBounce(2 * t - 1) + 0.5f;
        case Ease::Count:
            break;
    }
    // Count and values outside the enum end here with t unchanged, so they act as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // Compare with separators dropped, so "in-out-back", "in_out_back" and "InOutBack" agree.
    std::string key;
    // Only the caller's text needs its separators dropped, as the table has none. An empty name
    // matches no entry and gives nullopt.
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < std::size(kNames); ++i) {
        std::string n;
        for (char c : kNames[i])
            n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (n == key) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace reef
