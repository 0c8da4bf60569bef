// Textures sized to the window: an image larger than the whole output in both directions
// (a 1080 × 1920 background in a 540 × 960 window) is uploaded shrunk by a whole factor, each
// texel the average of a factor × factor block. Drawn over the output it still has a texel for
// every pixel, and the driver's copy of it is a factor² smaller.
#pragma once

#include <cstdint>
#include <vector>

namespace reef {

// The whole factor by which a w × h image can shrink and still cover an outW × outH output
// texel for pixel (1: not at all).
int ShrinkFactor(int w, int h, int outW, int outH);

// RGBA rows `w` × `h` shrunk by `factor` into `out` ((w / factor) × (h / factor), the last
// partial blocks dropped). Colours are averaged by alpha, so the colour of fully transparent
// texels does not bleed into the edge of what is seen.
void ShrinkRgba(const uint8_t* rgba, int w, int h, int factor, std::vector<uint8_t>& out);

}  // namespace reef
