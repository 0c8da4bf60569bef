// Easing curves: map the linear progress of a tween (0…1) to the eased progress.
//
// The standard curves of Robert Penner's formulas. Back curves overshoot by
// kBackOvershoot unless told otherwise; elastic and back curves leave 0…1 on the way.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace reef {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};
// clang-format on

constexpr float kBackOvershoot = 1.70158f;

// The eased value of progress t (0…1); exactly 0 at t ≤ 0 and 1 at t ≥ 1.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);
// "OutQuad" for Ease::OutQuad; scene data names eases this way.
std::string_view EaseName(Ease ease);
// The ease of that name (case-insensitive, "InOutBack" or "in-out-back"), if any.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace reef
