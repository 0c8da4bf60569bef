/*
 * Builds the outline of a partly filled unit square. The linear fills return a rectangle at once.
 * The radial fill starts at the centre, adds the edge point where the sweep begins, the square's
 * corners it passes and the edge point where it ends. Without those corners the outline would cut
 * straight across them.
 */
#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace reef {
namespace {

// Where a ray from the centre at `degrees` leaves the unit square.
Vec2 Edge(float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    // Stretches the direction until its larger component is 0.5: 0 degrees gives (1, 0.5), 45
    // degrees the corner (1, 1).
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

float Wrap360(float d) {
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign, so -315 becomes 45 here.
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

int FillPolygon(FillMethod method, int origin, bool clockwise, float amount,
                Vec2 out[kMaxFillPoints]) {
    if (!(amount > 0)) return 0;  // also NaN
    float a = std::min(amount, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: {
            float x0 = origin == 1 ? 1 - a : 0, x1 = origin == 1 ? 1 : a;
            out[0] = {x0, 0}, out[1] = {x0, 1}, out[2] = {x1, 1}, out[3] = {x1, 0};
            return 4;
        }
        case FillMethod::Vertical: {
            float y0 = origin == 1 ? 1 - a : 0, y1 = origin == 1 ? 1 : a;
            out[0] = {0, y0}, out[1] = {0, y1}, out[2] = {1, y1}, out[3] = {1, y0};
            return 4;
        }
        case FillMethod::Radial360:
            break;
    }
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = a * 360.0f;
    float dir = clockwise ? -1.0f : 1.0f;
    int n = 0;
    out[n++] = {0.5f, 0.5f};
    out[n++] = Edge(start);
    // Corners passed on the way, in sweep order.
    float passed[4];
    int np = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Angle travelled from the start to this corner: clockwise from -90, corner 225 is 45
        // away.
        float d = Wrap360((corner - start) * dir);
        // A corner exactly at the end of the sweep is left to the final point.
        if (d > 0 && d < sweep) passed[np++] = d;
    }
    // Clockwise from the bottom the angles arrive as 225, 135, 45, 315, but the fan needs them
    // ascending.
    for (int i = 1; i < np; ++i)  // insertion sort of at most four angles
        for (int j = i; j > 0 && passed[j - 1] > passed[j]; --j)
            std::swap(passed[j - 1], passed[j]);
    for (int i = 0; i < np; ++i) out[n++] = Edge(start + dir * passed[i]);
    out[n++] = Edge(start + dir * sweep);
    return n;
}

}  // namespace reef
