/*
 * Builds rotations as x, y, z, w quaternions, and composes and inverts transforms as 4×4 matrices
 * stored column by column. In both kinds of product the right-hand operand acts first. Rotate,
 * ToEuler, Slerp and TRS take their quaternions to be of unit length. The point, vector and
 * inverse functions take the matrix's bottom row to be 0, 0, 0, 1.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace reef {

// Uses half the angle because Rotate applies the quaternion from both sides: 90 degrees about z
// gives (0, 0, 0.707, 0.707).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3{}) return {};
    Vec3 r = up.Cross(f).Normalized();
    if (r == Vec3{}) r = Vec3{0, 0, 1}.Cross(f).Normalized();  // up along forward: any right
    if (r == Vec3{}) r = Vec3{1, 0, 0};
    Vec3 u = f.Cross(r);
    // Rotation matrix with columns r, u, f, turned into a quaternion.
    float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch takes one component from a square root, with s four times that component, and
    // divides by s for the others. Choosing w for a positive trace, else the largest diagonal
    // entry, keeps s well above zero. A half turn about y has trace -1 and u.y = 1, so s = 4 and y
    // = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    float l = std::sqrt(q.Dot(q));
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a == Vec3{} || b == Vec3{}) return {};
    float d = std::clamp(a.Dot(b), -1.0f, 1.0f);
    if (d > 0.999999f) return {};
    // For opposite vectors the cross product and 1 + d both vanish, leaving no axis. Any
    // perpendicular will do: one from x, or from y when a lies along x.
    if (d < -0.999999f) {
        Vec3 axis = Vec3{1, 0, 0}.Cross(a);
        if (axis.Length() < 1e-4f) axis = Vec3{0, 1, 0}.Cross(a);
        return AngleAxis(180, axis);
    }
    Vec3 c = a.Cross(b);
    // (axis * sin θ, 1 + cos θ) is a multiple of (axis * sin θ/2, cos θ/2), so normalizing yields
    // the half angle.
    Quat q{c.x, c.y, c.z, 1 + d};
    float l = std::sqrt(q.Dot(q));
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Quat Quat::FromEuler(Vec3 e) {
    // Applied in the order z, x, y: q = qy * qx * qz.
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
}

Vec3 Quat::ToEuler() const {
    // Inverse of FromEuler (y * x * z order).
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // From about 89.7 degrees of x on, the y and z turns share one axis, so z becomes 0 and y
    // takes the combined turn: (90, 30, 10) comes back as (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = a.Dot(b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Here sin(th) nears 0 and would spoil the division below, so blend linearly and renormalize.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        float l = std::sqrt(r.Dot(r));
        return {r.x / l, r.y / l, r.z / l, r.w / l};
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // The first three columns are the rotated axes, each times its own scale, so a point is
    // scaled, then rotated, then moved.
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + rr] * o.m[c * 4 + k];
            r.m[c * 4 + rr] = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::AffineInverse() const {
    // Inverse of the 3×3 part, then of the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    if (std::fabs(det) < 1e-12f) {
        // Degenerate (a zero scale): map everything to the origin rather than to NaN.
        for (float& v : r.m) v = 0;
        r.m[15] = 1;
        return r;
    }
    float inv = 1.0f / det;
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    // The inverse translation is the original one passed through the inverse 3×3 part, negated, so
    // that part must be filled in first. Scale 2 with translation 6 inverts to scale 0.5 with
    // translation -3.
    Vec3 t = r.MultiplyVector(Translation());
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

}  // namespace reef
