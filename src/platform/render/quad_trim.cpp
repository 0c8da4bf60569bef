/*
 * Finds the box of an unrotated textured quad and cuts it down to a given rectangle of texels.
 * Corners first become a box; that box can then be tested for a one-to-one draw, which decides how
 * much margin a cut needs, and be cut one axis at a time. Nothing is kept between calls. A box
 * that can't be cut, or that shows none of the wanted texels, is left as it was and the result
 * says which.
 */
#include "platform/render/quad_trim.h"

#include <algorithm>
#include <cmath>

namespace reef {

bool AxisAlignedQuad(const Vec2 pos[4], const Vec2 uv[4], QuadBox* out) {
    float x0 = pos[0].x, x1 = pos[0].x, y0 = pos[0].y, y1 = pos[0].y;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, pos[k].x), x1 = std::max(x1, pos[k].x);
        y0 = std::min(y0, pos[k].y), y1 = std::max(y1, pos[k].y);
    }
    // The negated test also turns away a NaN in the first corner, which makes both comparisons
    // false.
    if (!(x1 > x0 && y1 > y0)) return false;
    constexpr float eps = 0.01f;
    // -1 marks an edge no corner has reached yet, so a quad with a negative uv is refused at the
    // end too.
    float uL = -1, uR = -1, vT = -1, vB = -1;
    for (int k = 0; k < 4; ++k) {
        const bool left = std::fabs(pos[k].x - x0) < eps, right = std::fabs(pos[k].x - x1) < eps;
        const bool top = std::fabs(pos[k].y - y0) < eps, bottom = std::fabs(pos[k].y - y1) < eps;
        if (!(left || right) || !(top || bottom)) return false;
        float& u = left ? uL : uR;
        float& v = top ? vT : vB;
        if (u >= 0 && std::fabs(u - uv[k].x) > 1e-5f) return false;
        if (v >= 0 && std::fabs(v - uv[k].y) > 1e-5f) return false;
        u = uv[k].x;
        v = uv[k].y;
    }
    if (uL < 0 || uR < 0 || vT < 0 || vB < 0) return false;  // two corners on one spot
    *out = {x0, y0, x1, y1, uL, vT, uR, vB};
    return true;
}

bool DrawsOneToOne(const QuadBox& q, int texW, int texH) {
    constexpr float eps = 1e-3f;
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < eps; };
    return q.u1 > q.u0 && q.v1 > q.v0 && whole(q.x0) && whole(q.y0) &&
           std::fabs((q.x1 - q.x0) - (q.u1 - q.u0) * texW) < eps &&
           std::fabs((q.y1 - q.y0) - (q.v1 - q.v0) * texH) < eps &&
           whole(q.u0 * texW) && whole(q.v0 * texH);
}

namespace {

// One axis: the quad spans p0…p1 with texture coordinate t0 at p0 and t1 at p1 (in texels);
// keeps the part over texels [lo, hi). False: none of it.
bool TrimAxis(float& p0, float& p1, float& t0, float& t1, int lo, int hi, bool* changed) {
    const float tMin = std::min(t0, t1), tMax = std::max(t0, t1);
    const float a = std::max(tMin, static_cast<float>(lo)), b = std::min(tMax, static_cast<float>(hi));
    if (a >= b) return false;
    if (a == tMin && b == tMax) return true;
    *changed = true;
    // Texels 0 to 10 over pixels 100 to 120, cut to [2, 8), give scale 2 and pixels 104 to 116.
    // Flipped, with t0 = 10 and t1 = 0, scale is -2, n0 is 8, n1 is 2, and the pixels are again
    // 104 to 116.
    const float scale = (p1 - p0) / (t1 - t0);  // output pixels per texel, negative when flipped
    const float n0 = t1 > t0 ? a : b, n1 = t1 > t0 ? b : a;
    const float q0 = p0 + (n0 - t0) * scale, q1 = p0 + (n1 - t0) * scale;
    p0 = q0, p1 = q1, t0 = n0, t1 = n1;
    return true;
}

}  // namespace

TrimResult TrimQuadToTexels(QuadBox& q, int texW, int texH, const TexelRect& visible, int margin) {
    if (visible.Empty()) return TrimResult::Empty;
    if (texW <= 0 || texH <= 0) return TrimResult::Unchanged;
    // Past the texture's edge the sampler repeats its last texels: nothing there is known.
    for (float t : {q.u0, q.u1, q.v0, q.v1})
        if (t < 0 || t > 1) return TrimResult::Unchanged;
    const TexelRect grown{std::max(0, visible.x0 - margin), std::max(0, visible.y0 - margin),
                          std::min(texW, visible.x1 + margin), std::min(texH, visible.y1 + margin)};
    float u0 = q.u0 * texW, u1 = q.u1 * texW, v0 = q.v0 * texH, v1 = q.v1 * texH;
    // Both axes are cut on a copy, so an empty second axis can't leave `q` half trimmed.
    QuadBox t = q;
    bool changed = false;
    if (!TrimAxis(t.x0, t.x1, u0, u1, grown.x0, grown.x1, &changed) ||
        !TrimAxis(t.y0, t.y1, v0, v1, grown.y0, grown.y1, &changed))
        return TrimResult::Empty;
    if (!changed) return TrimResult::Unchanged;
    t.u0 = u0 / texW, t.u1 = u1 / texW, t.v0 = v0 / texH, t.v1 = v1 / texH;
    q = t;
    return TrimResult::Trimmed;
}

}  // namespace reef
