// Blended textured triangles of one colour drawn straight into a 32-bit ARGB pixel buffer.
// The pixels are exactly those SDL's software renderer makes for the same triangle (same
// coordinate truncation, fill rule, nearest texel and integer blend), without its per-pixel
// format decoding and 64-bit divisions.
#pragma once

#include <cstdint>

namespace reef {

// 32-bit ARGB pixels, `pitch` pixels per row.
struct ArgbPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
};

struct ClipBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// Draws one triangle: `xy` its corners in output pixels, `uv` their texture coordinates
// (0…1), `rgba` the colour of all three. `clip` bounds the drawing (already inside `dst`).
// False (nothing drawn) when SDL's arithmetic would overflow for it: draw it through SDL.
bool BlendTexturedTriangle(const ArgbPixels& dst, const ClipBox& clip, const ArgbPixels& src,
                           const float xy[6], const float uv[6], const uint8_t rgba[4]);

}  // namespace reef
