/*
 * Paints a dragon as layered vector shapes strung along a sine-shaped centre line. A style row
 * supplies the colours and the curve, and Spine turns a position t along the body into points on
 * the centre line or on either edge. PaintDragon works from back to front: fins, tail and legs go
 * first so that the body covers their roots, then come the body details, and the head goes on top
 * in its own shifted coordinates. Optional decoration brackets this, with a glow behind and
 * sparkles in front.
 */
#include "dragon_draw.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "geometry.h"
#include "paint.h"

namespace artgen {

namespace {

struct DragonStyle {
    uint32_t body, belly, mane, horn, glow;
    // waves counts the sine periods along the body, amplitude scales the swing and phase sets
    // where in the wave the head sits.
    double waves, amplitude, phase;  // body curve
    bool pearl;                      // holds the flaming pearl
    bool crystals;                   // ice crystals on the back instead of fins
    bool bolts;                      // lightning around it
};

// clang-format off
const std::array<DragonStyle, kDragonCount> kDragons = {{
    {0x2fb58a, 0xf4f0b0, 0x2a6fd0, 0xf5e6b0, 0x8ff0d0, 1.1, 0.17, 0.0, false, false, false},  // 碧海青龙
    {0xe8382a, 0xffd060, 0xff9a20, 0xffe0a0, 0xffa050, 1.3, 0.15, 0.6, false, false, false},   // 赤焰火龙
    {0xffbe1a, 0xfff3c0, 0xff6a20, 0xfff8e0, 0xffe070, 1.0, 0.19, 0.3, true, false, false},   // 黄金神龙
    {0xa8d8f8, 0xffffff, 0x5fb0f0, 0xe8f8ff, 0xc8f4ff, 1.2, 0.16, 0.9, false, true, false},    // 冰霜银龙
    {0x7a4ad8, 0xe8d0ff, 0xffd83a, 0xfff0b0, 0xc8a0ff, 1.15, 0.18, 0.4, false, false, true},   // 紫电雷龙
}};
// clang-format on

struct Spine {
    const DragonStyle& d;
    // t runs from 0 at the head (x = 0.25) to 1 at the tail (x = -0.47). The factor 0.6 + 0.5 t
    // makes the swing grow towards the tail, and -0.08 t lowers the tail a little.
    Pt At(double t) const {
        const double x = 0.25 - 0.72 * t;
        const double y =
            1.05 * d.amplitude * std::sin(2 * M_PI * d.waves * t + d.phase) * (0.6 + 0.5 * t) -
            0.08 * t + 0.04;
        return {x, y};
    }
    // Takes the slope from two points 0.005 to either side, held inside 0…1 at the ends. x falls
    // steadily with t, so the two points never coincide and l is not zero.
    Pt Normal(double t) const {
        const Pt a = At(std::max(0.0, t - 0.005)), b = At(std::min(1.0, t + 0.005));
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        return {-dy / l, dx / l};  // left of the direction of travel (head → tail)
    }
    // Half the body thickness: 0.076 at the head, about 0.091 at t = 0.06 and 0.024 at the tail.
    // The neck factor reaches 0.998 at t = 0.06, so the switch to 1.0 leaves no visible step.
    static double Width(double t) {
        return 0.095 * (1 - 0.75 * t) * (t < 0.06 ? 0.8 + 3.3 * t : 1.0);
    }
    Pt Side(double t, double k) const {  // k = +1 one edge, -1 the other
        const Pt p = At(t), n = Normal(t);
        return {p.x + n.x * Width(t) * k, p.y + n.y * Width(t) * k};
    }
};

// Fills a closed shape with colour a at its highest y and b at its lowest, then strokes the edge.
// Measuring the points first makes the gradient span just this shape, wherever it lies.
void Fill(cairo_t* cr, const Poly& p, Rgb a, Rgb b, Rgb line, double lw) {
    PathPoly(cr, p, nullptr);
    double y0 = 1e9, y1 = -1e9;
    for (const Pt& q : p) {
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    FillVertical(cr, a, b, y1, y0);
    Outline(cr, line, lw);
}

}  // namespace

void PaintDragon(cairo_t* cr, int dragon, bool decor) {
    // Wraps any index into the table, negative ones included: 7 gives 2, and -1 gives 4, where a
    // single % would leave -1.
    const DragonStyle& d = kDragons[((dragon % kDragonCount) + kDragonCount) % kDragonCount];
    const Spine sp{d};
    const Rgb body = Hex(d.body), belly = Hex(d.belly), mane = Hex(d.mane), horn = Hex(d.horn);
    const Rgb glow = Hex(d.glow);
    const Rgb line = Mix(Darker(body, 0.6), Hex(0x1b2a4a), 0.3);
    const double lw = 0.011;

    if (decor) Glow(cr, -0.02, 0.0, 0.5, glow, 0.5);
    // Back fins (or crystals) along the upper edge, behind the body.
    for (double t = 0.1; t < 0.95; t += 0.055) {
        const Pt a = sp.Side(t - 0.02, 1), b = sp.Side(t + 0.02, 1), n = sp.Normal(t);
        const double h = 0.06 * (1 - 0.6 * t) + 0.015;
        const Pt tip = {sp.Side(t, 1).x + n.x * h + 0.02, sp.Side(t, 1).y + n.y * h};
        Fill(cr, {a, tip, b}, d.crystals ? Hex(0xffffff) : Lighter(mane, 0.2), mane, line,
             lw * 0.8);
    }
    // Tail tuft.
    {
        const Pt e = sp.At(1.0);
        Poly tuft = SmoothClosed({{e.x + 0.03, e.y + 0.02},
                                  {e.x - 0.06, e.y + 0.1},
                                  {e.x - 0.1, e.y + 0.03},
                                  {e.x - 0.14, e.y - 0.04},
                                  {e.x - 0.05, e.y - 0.03},
                                  {e.x + 0.03, e.y - 0.02}},
                                 8);
        Fill(cr, tuft, Lighter(mane, 0.3), mane, line, lw);
    }
    // Legs with three claws.
    for (double t : {0.22, 0.62}) {
        for (int side = -1; side <= 1; side += 2) {
            const Pt base = sp.Side(t + side * 0.03, -1), n = sp.Normal(t);
            const Pt knee = {base.x - n.x * 0.07 + 0.02 * side, base.y - n.y * 0.07 - 0.01};
            cairo_move_to(cr, base.x, base.y);
            cairo_line_to(cr, knee.x, knee.y);
            // The limb is stroked twice, first 0.042 wide in the line colour and then 0.026 wide
            // in the body colour, which leaves a rim of 0.008 on both sides. Horns and whiskers
            // get their rims the same way.
            Outline(cr, line, 0.042);
            cairo_move_to(cr, base.x, base.y);
            cairo_line_to(cr, knee.x, knee.y);
            Outline(cr, body, 0.026);
            for (int c = -1; c <= 1; ++c) {
                cairo_move_to(cr, knee.x, knee.y);
                cairo_line_to(cr, knee.x + 0.025 * c + 0.01, knee.y - 0.03);
                Outline(cr, horn, 0.012);
            }
        }
    }
    // Body.
    Poly outline;
    const int n = 120;
    // Goes down one edge from head to tail and back up the other, so the points form one ring that
    // does not cross over between the edges.
    for (int i = 0; i <= n; ++i) outline.push_back(sp.Side(static_cast<double>(i) / n, 1));
    for (int i = n; i >= 0; --i) outline.push_back(sp.Side(static_cast<double>(i) / n, -1));
    PathPoly(cr, outline, nullptr);
    // The gradient has fixed ends at y = 0.3 and -0.3, so shading depends on height in the picture
    // and not on the position along the body.
    FillVertical(cr, Lighter(body, 0.2), Darker(body, 0.15), 0.3, -0.3);
    cairo_new_path(cr);
    // Belly band along the lower edge, with plate lines.
    Poly band;
    // The band starts a tenth of the half thickness past the centre line, on the k = -1 side, and
    // ends exactly on the body edge.
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const Pt p = sp.At(t), nn = sp.Normal(t);
        band.push_back({p.x - nn.x * Spine::Width(t) * 0.1, p.y - nn.y * Spine::Width(t) * 0.1});
    }
    for (int i = n; i >= 0; --i) band.push_back(sp.Side(static_cast<double>(i) / n, -1));
    PathPoly(cr, band, nullptr);
    SetColor(cr, belly);
    cairo_fill(cr);
    for (double t = 0.04; t < 1.0; t += 0.03) {
        const Pt a = sp.At(t), b = sp.Side(t, -1);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        Outline(cr, Darker(belly, 0.3), lw * 0.6, 0.7);
    }
    // Scales on the back half.
    for (double t = 0.06; t < 0.98; t += 0.035) {
        const Pt p = sp.Side(t, 0.5);
        // Starts a fresh subpath; otherwise cairo_arc would join the current point to the arc with
        // a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.x, p.y, Spine::Width(t) * 0.35, 0.3, M_PI - 0.3);
        Outline(cr, Darker(body, 0.35), lw * 0.6, 0.6);
    }
    // The body edge is stroked only now, so that it covers the ends of the belly band and the
    // plate lines.
    PathPoly(cr, outline, nullptr);
    Outline(cr, line, lw * 1.3);

    // Head, facing right at the front of the spine.
    const Pt h = sp.At(0.0);
    cairo_save(cr);
    // From here to cairo_restore, coordinates are relative to the head, which sits just off the
    // spine's first point. The head therefore follows each style's curve without changes to its
    // own shapes.
    cairo_translate(cr, h.x + 0.02, h.y + 0.01);
    // Mane behind the head.
    Poly maneP = SmoothClosed({{-0.02, 0.1},
                               {-0.13, 0.13},
                               {-0.1, 0.06},
                               {-0.18, 0.02},
                               {-0.1, -0.02},
                               {-0.15, -0.09},
                               {-0.03, -0.07}},
                              8);
    Fill(cr, maneP, Lighter(mane, 0.3), mane, line, lw);
    // Horns (antlers) sweeping back.
    for (int k = 0; k < 2; ++k) {
        const double o = k * 0.03;
        Poly hornP = SmoothOpen({{0.0 + o, 0.07}, {-0.05 + o, 0.15}, {-0.13 + o, 0.2}}, 8);
        PathLine(cr, hornP, nullptr);
        Outline(cr, line, 0.03);
        PathLine(cr, hornP, nullptr);
        Outline(cr, horn, 0.017);
        cairo_move_to(cr, -0.06 + o, 0.155);
        cairo_line_to(cr, -0.06 + o, 0.21);
        Outline(cr, horn, 0.012);
    }
    // Skull and snout.
    Poly head = SmoothClosed({{-0.06, 0.07},
                              {0.04, 0.09},
                              {0.12, 0.06},
                              {0.2, 0.045},
                              {0.215, 0.0},
                              {0.19, -0.03},
                              {0.08, -0.04},
                              {-0.04, -0.06},
                              {-0.08, 0.0}},
                             10);
    Fill(cr, head, Lighter(body, 0.25), body, line, lw * 1.2);
    // Jaw.
    Poly jaw = SmoothClosed({{0.0, -0.035}, {0.17, -0.035}, {0.16, -0.07}, {0.03, -0.07}}, 8);
    Fill(cr, jaw, belly, Darker(belly, 0.1), line, lw);
    // Brow ridge, eye, nostril.
    cairo_arc(cr, 0.05, 0.035, 0.03, 0, 2 * M_PI);
    SetColor(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, line, lw);
    cairo_arc(cr, 0.058, 0.033, 0.019, 0, 2 * M_PI);
    SetColor(cr, Hex(0x1a1420));
    cairo_fill(cr);
    cairo_arc(cr, 0.052, 0.043, 0.007, 0, 2 * M_PI);
    SetColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_move_to(cr, 0.015, 0.07);
    cairo_curve_to(cr, 0.04, 0.085, 0.07, 0.08, 0.09, 0.065);
    Outline(cr, line, lw * 1.4);
    cairo_arc(cr, 0.19, 0.02, 0.008, 0, 2 * M_PI);
    SetColor(cr, line);
    cairo_fill(cr);
    // Whiskers.
    for (int k = 0; k < 2; ++k) {
        const double s = k ? -1 : 1;
        // The fixed -0.04 and -0.05 shift both whiskers down, so they are not mirror images: the
        // tips end at y = 0.11 and -0.21.
        Poly w = SmoothOpen(
            {{0.19, 0.0}, {0.25, 0.05 * s}, {0.22, 0.12 * s - 0.04}, {0.3, 0.16 * s - 0.05}}, 10);
        PathLine(cr, w, nullptr);
        Outline(cr, line, 0.014);
        PathLine(cr, w, nullptr);
        Outline(cr, mane, 0.007);
    }
    cairo_restore(cr);

    // The pearl is painted even without decor, so it counts when the dragon is measured and gets
    // room inside the box.
    if (d.pearl) {
        const double px = h.x + 0.34, py = h.y - 0.12;
        Glow(cr, px, py, 0.12, Hex(0xffe080), 0.9);
        cairo_arc(cr, px, py, 0.045, 0, 2 * M_PI);
        FillRadial(cr, px - 0.015, py + 0.015, 0.06, Hex(0xffffff), Hex(0xffb0d0));
        Outline(cr, Hex(0xa05070), lw);
    }
    // What follows is left out of the measuring pass, so it does not make the dragon itself
    // smaller.
    if (!decor) return;
    if (d.bolts) {
        const double bolts[][2] = {{-0.38, 0.3}, {0.3, -0.28}, {-0.05, -0.36}};
        for (const auto& b : bolts) {
            Poly z = {{b[0], b[1] + 0.08},
                      {b[0] - 0.03, b[1] + 0.01},
                      {b[0] + 0.02, b[1]},
                      {b[0] - 0.02, b[1] - 0.08}};
            PathLine(cr, z, nullptr);
            Outline(cr, Hex(0xffe040), 0.022);
            PathLine(cr, z, nullptr);
            Outline(cr, {1, 1, 1}, 0.008);
        }
    }
    // Twinkles.
    const double stars[][3] = {{0.34, 0.3, 0.035}, {-0.4, -0.3, 0.03}, {0.1, 0.36, 0.028}};
    for (const auto& st : stars) {
        // Four points with an inner radius of a quarter of the outer one give a thin, cross-like
        // sparkle.
        StarPath(cr, st[0], st[1], st[2], st[2] * 0.25, 4);
        SetColor(cr, Lighter(glow, 0.6));
        cairo_fill(cr);
    }
}

}  // namespace artgen
