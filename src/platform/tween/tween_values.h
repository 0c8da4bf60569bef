// How generic value tweens carry each value type: up to four channels of doubles.
#pragma once

#include <cmath>
#include <functional>

#include "platform/core/math.h"
#include "platform/tween/tween_types.h"

namespace reef::tween_detail {

// Left without a body, so ValueTo on a type with no specialization below fails to compile. Store
// and Load touch just the first kChannels doubles, so a buffer of four fits all of them.
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
    static constexpr int kChannels = 1;
    static void Store(float v, double* o) { o[0] = v; }
    static float Load(const double* i) { return static_cast<float>(i[0]); }
};
// Doubles skip the narrowing to float, so a counter past 16777216 can still move in steps of one.
template <>
struct ValueTraits<double> {
    static constexpr int kChannels = 1;
    static void Store(double v, double* o) { o[0] = v; }
    static double Load(const double* i) { return i[0]; }
};
// Whole numbers round to the nearest value along the way.
template <>
struct ValueTraits<int> {
    static constexpr int kChannels = 1;
    static void Store(int v, double* o) { o[0] = v; }
    // A plain cast would cut towards zero: an end value reached as 9.9999 loads as 10 here, not 9.
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    static int Load(const double* i) { return static_cast<int>(std::lround(i[0])); }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr int kChannels = 2;
    static void Store(Vec2 v, double* o) { o[0] = v.x, o[1] = v.y; }
    static Vec2 Load(const double* i) {
        return {static_cast<float>(i[0]), static_cast<float>(i[1])};
    }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr int kChannels = 3;
    static void Store(Vec3 v, double* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vec3 Load(const double* i) {
        return {static_cast<float>(i[0]), static_cast<float>(i[1]), static_cast<float>(i[2])};
    }
};
// Alpha travels as the fourth channel, so a tint animates opacity along with the colour.
template <>
struct ValueTraits<Color> {
    static constexpr int kChannels = 4;
    static void Store(Color v, double* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color Load(const double* i) {
        return {static_cast<float>(i[0]), static_cast<float>(i[1]), static_cast<float>(i[2]),
                static_cast<float>(i[3])};
    }
};

// A generic value tween of `channels` doubles ending at `end`.
TweenRef MakeValue(int channels, const double* end, float seconds,
                   std::function<void(double*)> read, std::function<void(const double*)> write);

}  // namespace reef::tween_detail
