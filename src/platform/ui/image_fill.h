// Outline of a filled image: the part of the image that a fill amount shows.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace reef {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// Fill origins. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
constexpr int kMaxFillPoints = 7;

// The shown part as a triangle fan around out[0], in unit-square coordinates (0…1 of the
// image rectangle, which are also the fractions of the sprite's texture rectangle).
// Returns the number of points: 0 when nothing shows, 4 for the linear fills, up to 7 for
// the radial fill.
int FillPolygon(FillMethod method, int origin, bool clockwise, float amount,
                Vec2 out[kMaxFillPoints]);

}  // namespace reef
