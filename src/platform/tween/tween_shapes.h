// The offset curves of jumps, punches and shakes, as pure functions of the eased progress.
// Each is exactly 0 at progress 0 and at progress 1, so these tweens end where they began.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace reef::tween_detail {

// Height of a jump as a share of its power: `jumps` parabolic hops, each peaking at 1.
float JumpArc(float t, int jumps);
// A decaying swing: `swings` half-waves whose amplitude falls linearly to 0; swings
// against the punch direction are scaled by `elasticity` (0: only towards it).
float PunchWave(float t, float swings, float elasticity);
// Offset of a shake made of `segments` straight jolts between random points; `randomness`
// (degrees, 0…180) loosens the back-and-forth of each axis, `fadeOut` shrinks the jolts.
Vec3 ShakeOffset(float t, int segments, Vec3 strength, float randomness, bool fadeOut,
                 uint64_t seed);

}  // namespace reef::tween_detail
