/*
 * Picks a whole shrink factor for an image and averages its pixel blocks, weighting colour by
 * alpha.
 */
#include "platform/render/texture_shrink.h"

#include <algorithm>

namespace reef {

int ShrinkFactor(int w, int h, int outW, int outH) {
    if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return 1;
    // The tighter side decides: 1080 × 1920 for 540 × 640 gives min(2, 3) = 2.
    return std::max(1, std::min(w / outW, h / outH));
}

void ShrinkRgba(const uint8_t* rgba, int w, int h, int factor, std::vector<uint8_t>& out) {
    const int f = std::max(1, factor);
    const int ow = w / f, oh = h / f;
    out.assign(static_cast<size_t>(ow) * oh * 4, 0);
    const int n = f * f;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < f; ++dy) {
                const uint8_t* p = rgba + (static_cast<size_t>(y * f + dy) * w + x * f) * 4;
                for (int dx = 0; dx < f; ++dx, p += 4) {
                    r += p[0] * p[3], g += p[1] * p[3], b += p[2] * p[3], a += p[3];
                }
            }
            uint8_t* o = &out[(static_cast<size_t>(y) * ow + x) * 4];
            // One opaque red texel among three clear ones gives r = 65025 and a = 255, so red
            // stays 255 and alpha becomes (255 + 2) / 4 = 64. A fully clear block keeps the zeros
            // from assign.
            if (a) {
                o[0] = static_cast<uint8_t>((r + a / 2) / a);
                o[1] = static_cast<uint8_t>((g + a / 2) / a);
                o[2] = static_cast<uint8_t>((b + a / 2) / a);
            }
            o[3] = static_cast<uint8_t>((a + n / 2) / n);
        }
}

}  // namespace reef
