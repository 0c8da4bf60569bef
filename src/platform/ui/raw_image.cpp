#include "platform/ui/raw_image.h"

#include <cmath>

namespace reef {

namespace {

// Splits [start, start + length) at whole numbers into spans in 0…1 of the texture (`uv`)
// and of the span (`unit`).
int Spans(float start, float length, float uvFrom[], float uvTo[], float unitFrom[],
          float unitTo[]) {
    if (!(length > 0) || !std::isfinite(start) || !std::isfinite(length)) return 0;
    int n = 0;
    float at = start;
    const float end = start + length;
    while (at < end && n < RawImage::kMaxTiles) {
        const float cell = std::floor(at);
        const float stop = std::fmin(end, cell + 1);
        uvFrom[n] = at - cell;
        uvTo[n] = stop - cell;
        unitFrom[n] = (at - start) / length;
        unitTo[n] = (stop - start) / length;
        ++n;
        if (stop <= at) break;  // no progress left in float precision
        at = stop;
    }
    if (n > 0) unitTo[n - 1] = 1;  // a texture repeated more often than that shows its last tile stretched
    return n;
}

}  // namespace

int RawImage::Tiles(Rect r, Tile out[kMaxTiles * kMaxTiles]) {
    float u0[kMaxTiles], u1[kMaxTiles], x0[kMaxTiles], x1[kMaxTiles];
    float v0[kMaxTiles], v1[kMaxTiles], y0[kMaxTiles], y1[kMaxTiles];
    const int nu = Spans(r.x, r.width, u0, u1, x0, x1);
    const int nv = Spans(r.y, r.height, v0, v1, y0, y1);
    int n = 0;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            out[n++] = {{u0[i], v0[j], u1[i] - u0[i], v1[j] - v0[j]},
                        {x0[i], y0[j], x1[i] - x0[i], y1[j] - y0[j]}};
    return n;
}

}  // namespace reef
