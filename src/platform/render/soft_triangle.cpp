/*
 * Fills a triangle by walking the pixel centres of its clipped bounding box and testing three edge
 * functions at each. The same three values, weighted by the corners' texels, give the texel to
 * read, and Stepper carries that along the row without a division per pixel. Every check that can
 * return false comes before the first write, so dst is then untouched.
 */
#include "platform/render/soft_triangle.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace reef {

namespace {

struct Pt {
    int x, y;
};

// (b − a) × (c − a)
int Cross(Pt a, Pt b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The top-left fill rule: whether pixels exactly on edge a→b belong to the triangle.
bool TopLeft(Pt a, Pt b, bool clockwise) {
    // With y pointing down, a clockwise triangle runs its top edge rightwards and its left edges
    // upwards; the other winding reverses both.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Rounds down where C++ division rounds toward zero: -7 / 2 gives -4, leaving a remainder of 1
// rather than -1.
int64_t FloorDiv(int64_t n, int64_t d) {
    int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// Exact n / area while n moves by a fixed step per pixel.
struct Stepper {
    int64_t q, r, qs, rs, area;
    // The divisor must be positive. Both remainders then lie between 0 and area - 1, even for a
    // negative step.
    void Start(int64_t n, int64_t step, int64_t a) {
        area = a;
        q = FloorDiv(n, a), r = n - q * a;
        qs = FloorDiv(step, a), rs = step - qs * a;
    }
    void Next() {
        q += qs, r += rs;
        // The two remainders add up to less than twice area, so one carry is enough.
        if (r >= area) r -= area, ++q;
    }
};

}  // namespace

bool BlendTexturedTriangle(const ArgbPixels& dst, const ClipBox& clip, const ArgbPixels& src,
                           const float xy[6], const float uv[6], const uint8_t rgba[4]) {
    // Vertices as SDL keeps them: truncated output pixels in fixed point (one bit), truncated
    // texels.
    Pt d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = {static_cast<int>(xy[2 * i]) * 2, static_cast<int>(xy[2 * i + 1]) * 2};
        s[i] = {static_cast<int>(uv[2 * i] * static_cast<float>(src.w)),
                static_cast<int>(uv[2 * i + 1] * static_cast<float>(src.h))};
    }
    // Twice the triangle's area in half-pixel units: corners (0,0), (4,0), (0,3) give 8 * 6 = 48.
    // Zero means the truncated corners lie on one line.
    int area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;

    int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    ClipBox r{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    if (r.w <= 0 || r.h <= 0) return true;
    // The largest texel is reached only on the far edge: step back onto the texture.
    const int sMaxX = std::max({s[0].x, s[1].x, s[2].x}),
              sMinX = std::min({s[0].x, s[1].x, s[2].x});
    const int sMaxY = std::max({s[0].y, s[1].y, s[2].y}),
              sMinY = std::min({s[0].y, s[1].y, s[2].y});
    // On a 64-texel side, 0…1 gives 0 and 64, and 64 becomes 63. An axis on which all corners
    // agree is left alone.
    for (Pt& p : s) {
        if (sMaxX > sMinX && p.x == sMaxX) --p.x;
        if (sMaxY > sMinY && p.y == sMaxY) --p.y;
    }
    for (const Pt& p : s)
        if (p.x < 0 || p.y < 0 || p.x >= src.w || p.y >= src.h) return false;

    int x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    int x1 = std::min(r.x + r.w, clip.x + clip.w), y1 = std::min(r.y + r.h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return true;

    const bool clockwise = area > 0;
    area = std::abs(area);
    int64_t sxArea = static_cast<int64_t>(s[2].x) * area,
            syArea = static_cast<int64_t>(s[2].y) * area;
    if (std::abs(sxArea) > std::numeric_limits<int>::max() ||
        std::abs(syArea) > std::numeric_limits<int>::max())
        return false;

    int e0x = (d[1].y - d[2].y) * 2, e1x = (d[2].y - d[0].y) * 2, e2x = (d[0].y - d[1].y) * 2;
    int e0y = (d[2].x - d[1].x) * 2, e1y = (d[0].x - d[2].x) * 2, e2y = (d[1].x - d[0].x) * 2;
    const int px = x0 * 2 + 1, py = y0 * 2 + 1;  // the first pixel's centre
    // Each weight belongs to the corner opposite its edge. After the sign change below the three
    // add up to area, so the texel sums can leave out corner 2's weight.
    int w0Row = Cross(d[1], d[2], px, py), w1Row = Cross(d[2], d[0], px, py),
        w2Row = Cross(d[0], d[1], px, py);
    if (!clockwise) {
        e0x = -e0x, e1x = -e1x, e2x = -e2x, e0y = -e0y, e1y = -e1y, e2y = -e2y;
        w0Row = -w0Row, w1Row = -w1Row, w2Row = -w2Row;
    }
    // A centre exactly on an edge has weight 0, and the -1 rejects it unless the edge is top or
    // left. Neighbours sharing an edge therefore do not both blend those pixels.
    const int b0 = TopLeft(d[1], d[2], clockwise) ? 0 : -1;
    const int b1 = TopLeft(d[2], d[0], clockwise) ? 0 : -1;
    const int b2 = TopLeft(d[0], d[1], clockwise) ? 0 : -1;
    const int64_t su0 = s[0].x - s[2].x, su1 = s[1].x - s[2].x;
    const int64_t sv0 = s[0].y - s[2].y, sv1 = s[1].y - s[2].y;

    const uint32_t mr = rgba[0], mg = rgba[1], mb = rgba[2], ma = rgba[3];
    const bool modColor = mr != 255 || mg != 255 || mb != 255, modAlpha = ma != 255;
    for (int y = y0; y < y1; ++y) {
        int w0 = w0Row, w1 = w1Row, w2 = w2Row;
        // Moved on before the row is drawn, so that skipping an empty row keeps the next one
        // right.
        w0Row += e0y, w1Row += e1y, w2Row += e2y;
        auto inside = [&] { return w0 + b0 >= 0 && w1 + b1 >= 0 && w2 + b2 >= 0; };
        // Each edge test is linear along the row, so the covered pixels are one run.
        int x = x0;
        while (x < x1 && !inside()) w0 += e0x, w1 += e1x, w2 += e2x, ++x;
        if (x == x1) continue;
        Stepper u, v;
        u.Start(w0 * su0 + w1 * su1 + sxArea, e0x * su0 + e1x * su1, area);
        v.Start(w0 * sv0 + w1 * sv1 + syArea, e0x * sv0 + e1x * sv1, area);
        uint32_t* out = dst.pixels + static_cast<size_t>(y) * dst.pitch;
        for (; x < x1 && inside(); ++x) {
            const uint32_t t = src.pixels[u.q + v.q * src.pitch];
            uint32_t sa = t >> 24, sr = (t >> 16) & 255, sg = (t >> 8) & 255, sb = t & 255;
            if (modColor) sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255;
            if (modAlpha) sa = sa * ma / 255;
            // Colour is scaled by the final alpha, so it never exceeds sa; adding at most k from
            // the destination keeps each channel within 255 and out of its neighbour's bits.
            if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
            const uint32_t o = out[x], k = 255 - sa;
            const uint32_t da = sa + k * (o >> 24) / 255;
            const uint32_t dr = sr + k * ((o >> 16) & 255) / 255;
            const uint32_t dg = sg + k * ((o >> 8) & 255) / 255;
            const uint32_t db = sb + k * (o & 255) / 255;
            out[x] = da << 24 | dr << 16 | dg << 8 | db;
            w0 += e0x, w1 += e1x, w2 += e2x;
            u.Next(), v.Next();
        }
    }
    return true;
}

}  // namespace reef
