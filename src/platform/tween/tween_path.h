// Geometry of path tweens: straight or Catmull-Rom segments through waypoints, walked at
// constant speed by arc length.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween_types.h"

namespace reef::tween_detail {

// Fills the cumulative arc-length table of `points` (points[0] is the start).
void BuildPathLengths(const std::vector<Vec3>& points, const PathOptions& o,
                      std::vector<float>& lengths);
// The point at share `t` (0…1, clamped) of the path's length; `direction` (optional)
// receives the unnormalised heading there.
Vec3 PathPointAt(const std::vector<Vec3>& points, const std::vector<float>& lengths,
                 const PathOptions& o, float t, Vec3* direction);

}  // namespace reef::tween_detail
