// Unrotated textured quads cut down to the texels that can change the picture. A texel of
// zero alpha leaves the output as it is, yet the GPU blends every pixel a quad covers; cutting
// the quad on whole-texel edges keeps every texel it still draws exactly where it was, so a
// 1:1 draw stays pixel-identical and a scaled one does too with a texel of margin (linear
// filtering reaches half a texel out).
#pragma once

#include "platform/core/math.h"

namespace reef {

// Texels [x0, x1) × [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const TexelRect&) const = default;
};

// An axis-aligned quad in output pixels: the box x0 < x1, y0 < y1 and the texture coordinate
// (0…1) at each of its edges; u0 > u1 (v0 > v1) when it is drawn flipped.
struct QuadBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The box of four corners (output pixels) and their uv when they form an unrotated quad, each
// corner on the box and u (v) the same along each vertical (horizontal) edge.
bool AxisAlignedQuad(const Vec2 pos[4], const Vec2 uv[4], QuadBox* out);

// Whether the quad draws its texels 1:1 on whole output pixels, unflipped: nearest sampling
// then gives the very pixels linear filtering does.
bool DrawsOneToOne(const QuadBox& q, int texW, int texH);

enum class TrimResult { Unchanged, Trimmed, Empty };

// Cuts `q` (of a texW × texH texture) to `visible`, the texels with any alpha, grown by
// `margin` texels, on whole-texel edges. Empty: the quad shows none of them.
TrimResult TrimQuadToTexels(QuadBox& q, int texW, int texH, const TexelRect& visible, int margin);

}  // namespace reef
