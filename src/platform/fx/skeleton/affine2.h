// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty (y up, degrees ccw).
#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace reef {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate, then rotate, then scale: the usual local transform of a bone or slot.
    static Affine2 TRS(float x, float y, float degrees, float sx = 1, float sy = 1) {
        const float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // This transform applied after `o` (o first, then this).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 Translation() const { return {tx, ty}; }
    // Angle of the transformed x axis, degrees counter-clockwise.
    float Rotation() const { return std::atan2(b, a) * kRad2Deg; }
};

}  // namespace reef
