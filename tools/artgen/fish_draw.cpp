/*
 * Paints a fish from a style and a pose, as layered shapes in model units with the nose at the
 * right. Body gives the outline as functions of u, and fins, pattern, face and ornaments take
 * their positions from it, so a change of body height or hump carries them along. Painter holds
 * the colours and the bend for one call and sends shapes through the warp before they reach Cairo.
 * PaintFish picks the parts by bit mask and layers them as aura, tail, body and side fin. JointsOf
 * supplies the pivots about which tail and side fin turn.
 */
#include "fish_draw.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace artgen {

namespace {

constexpr double kTailX = -0.30;  // where the body meets the tail
constexpr double kNoseX = 0.50;
constexpr double kPeduncle = 0.24;  // body height at the tail joint, fraction of the top

// The body outline as functions of u (0 at the tail joint … 1 at the nose).
struct Body {
    const FishStyle& s;
    double H;  // half height
    explicit Body(const FishStyle& st) : s(st), H(st.height * 0.4) {}

    double X(double u) const { return kTailX + u * (kNoseX - kTailX); }
    // The centre line is nearly flat along the body and dips only near the nose, to -0.12 H at u =
    // 1; at u = 0.5 it has dropped by less than 0.01 H.
    double Mid(double u) const { return -0.12 * H * std::pow(u, 4); }
    // Relative height at u, which peaks at 1 where u equals hump. Each side of the hump is
    // stretched onto its own half of a sine arch. With hump 0.6, u = 0.3 gives w = 0.25, base
    // 0.707 and a height of about 0.82. Behind the hump the height starts from kPeduncle, so the
    // tail joint stays open; in front it falls to 0 at the nose, where a larger s.nose gives a
    // more pointed profile.
    double Shape(double u) const {
        const double m = s.hump;
        const double w = u < m ? 0.5 * u / m : 0.5 + 0.5 * (u - m) / (1 - m);
        // Rounding near w = 1 could make the sine slightly negative, and pow of a negative base
        // with a fractional exponent is NaN.
        const double base = std::max(0.0, std::sin(M_PI * w));
        if (u < m) return kPeduncle + (1 - kPeduncle) * std::pow(base, 0.8);
        return std::pow(base, 0.45 + 0.55 * s.nose);
    }
    double Top(double u) const { return Mid(u) + H * Shape(u); }
    // The underside is 6% deeper than the back at the same u.
    double Bottom(double u) const { return Mid(u) - H * 1.06 * Shape(u); }
    Pt TopPt(double u) const { return {X(u), Top(u)}; }
    Pt BottomPt(double u) const { return {X(u), Bottom(u)}; }

    // Runs along the back from tail to nose and returns along the belly. The return starts at n -
    // 1 because both edges meet in one point at the nose, so repeating it would add a zero-length
    // side.
    Poly Outline() const {
        Poly p;
        const int n = 90;
        for (int i = 0; i <= n; ++i) p.push_back(TopPt(static_cast<double>(i) / n));
        for (int i = n - 1; i > 0; --i) p.push_back(BottomPt(static_cast<double>(i) / n));
        return p;
    }
};

// Linear congruential step; unsigned overflow wraps and is part of the sequence. The low 8 bits
// are dropped because they repeat with short periods.
uint32_t Lcg(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}
// Uses 16 bits, so the result lies in 0…1 with both ends possible.
double Rand01(uint32_t& state) { return (Lcg(state) & 0xffff) / 65535.0; }

double Luma(Rgb c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// Working state for one PaintFish call. It keeps references to the style and the pose, so both
// must outlive it. The derived colours are worked out once in the constructor.
struct Painter {
    cairo_t* cr;
    const FishStyle& s;
    const FishPose& pose;
    Body body;
    Warp warp;
    Rgb top, belly, fin, mark, glow, line;
    double lw;

    Painter(cairo_t* c, const FishStyle& st, const FishPose& p)
        : cr(c), s(st), pose(p), body(st), warp(BendWarp(p.bend)) {
        top = Hex(s.top);
        belly = Hex(s.belly);
        fin = Hex(s.fin);
        mark = Hex(s.mark);
        glow = Hex(s.glow);
        line = Mix(Darker(top, 0.6), Hex(0x1b2a4a), 0.35);
        // Fish with a pale back take a fixed line colour in place of the one mixed from the back
        // colour.
        if (Luma(top) > 0.8) line = Hex(0x5a6a88);
        lw = 0.016;
    }

    // The warp may be empty, and calling an empty std::function would throw, hence the test. Round
    // details such as eyes and spots warp only their centre, so a bend moves them without
    // distorting them.
    Pt W(Pt p) const { return warp ? warp(p) : p; }

    // Grand fish (those with an aura) get gold-trimmed fins.
    bool Grand() const { return s.extras & kAura; }

    // The trimmed version strokes a dark line of 2.4 lw and then a gold one of 1.2 lw on the same
    // edge, which leaves 0.6 lw of dark on either side. The path is built again in between because
    // the first stroke uses it up.
    void FillFin(const Poly& p, Rgb a, Rgb b, double alpha = 1.0) {
        if (!Grand()) return FillOutline(p, a, b, alpha);
        PathPoly(cr, p, warp);
        double y0 = 1e9, y1 = -1e9;
        for (const Pt& q : p) {
            // The range is taken after warping, so the gradient still spans the whole shape when
            // the fish is bent.
            y0 = std::min(y0, W(q).y);
            y1 = std::max(y1, W(q).y);
        }
        FillVertical(cr, a, b, y1, y0, alpha);
        Outline(cr, Hex(0x8a5200), lw * 2.4);
        PathPoly(cr, p, warp);
        Outline(cr, Hex(0xffd84a), lw * 1.2);
    }

    void FillOutline(const Poly& p, Rgb a, Rgb b, double alpha = 1.0) {
        PathPoly(cr, p, warp);
        double y0 = 1e9, y1 = -1e9;
        for (const Pt& q : p) {
            y0 = std::min(y0, W(q).y);
            y1 = std::max(y1, W(q).y);
        }
        FillVertical(cr, a, b, y1, y0, alpha);
        Outline(cr, line, lw);
    }

    // --- fins -------------------------------------------------------------------------
    Poly TailShape() const {
        // The root is a little taller than the body end: with H = 0.3 it is 0.089 to each side,
        // against 0.072 above and 0.076 below. It also starts 0.03 in front of the joint, so the
        // body, painted later, overlaps it while the tail swings.
        const double r0 = body.H * kPeduncle * 1.1 + 0.01;
        // S is the half spread. With tailSize 1 and H = 0.3, L is 0.2 and S is 0.15 + 0.105 =
        // 0.255; the minimum of 0.16 keeps small tails on slim fish from shrinking to a sliver.
        const double L = 0.2 * s.tailSize, S = std::max(0.16, 0.75 * L + body.H * 0.35);
        Poly c;
        switch (s.tail) {
            case Tail::Round:
                c = {{0.03, r0},      {-L * 0.6, S * 0.85},  {-L, S * 0.55}, {-L * 1.08, 0},
                     {-L, -S * 0.55}, {-L * 0.6, -S * 0.85}, {0.03, -r0}};
                break;
            case Tail::Fork:
                c = {{0.03, r0},
                     {-L * 0.7, S * 0.8},
                     {-L * 1.12, S * 1.0},
                     {-L * 0.8, S * 0.3},
                     {-L * 0.62, 0},
                     {-L * 0.8, -S * 0.3},
                     {-L * 1.12, -S * 1.0},
                     {-L * 0.7, -S * 0.8},
                     {0.03, -r0}};
                break;
            case Tail::Veil:
                c = {{0.03, r0},           {-L * 0.45, S * 1.05},  {-L * 0.95, S * 1.3},
                     {-L * 1.3, S * 0.75}, {-L * 1.05, S * 0.12},  {-L * 1.32, -S * 0.5},
                     {-L * 1.0, -S * 1.2}, {-L * 0.45, -S * 0.95}, {0.03, -r0}};
                break;
            case Tail::Lunate:
                c = {{0.03, r0},
                     {-L * 0.55, S * 0.6},
                     {-L * 1.05, S * 1.3},
                     {-L * 0.8, S * 0.45},
                     {-L * 0.62, 0},
                     {-L * 0.8, -S * 0.45},
                     {-L * 1.05, -S * 1.3},
                     {-L * 0.55, -S * 0.6},
                     {0.03, -r0}};
                break;
            case Tail::Shark:
                c = {{0.03, r0},
                     {-L * 0.6, S * 0.8},
                     {-L * 1.15, S * 1.45},
                     {-L * 0.78, S * 0.3},
                     {-L * 0.6, -0.02},
                     {-L * 0.88, -S * 0.85},
                     {-L * 0.42, -S * 0.55},
                     {0.03, -r0}};
                break;
        }
        Poly p = SmoothClosed(c, 10);
        const Pt j = JointsOf(s).tail;
        for (Pt& q : p) q = Rotate({q.x + j.x, q.y + j.y}, j, pose.tailAngle);
        return p;
    }

    void PaintTail() {
        const Poly p = TailShape();
        FillFin(p, Lighter(fin, 0.2), Darker(fin, 0.1));
        // Fin rays, clipped to the tail.
        cairo_save(cr);
        // The rays run 0.5 back from the joint, well past common tail lengths, and rely on this
        // clip to end at the tail's edge. The matching restore lifts the clip again; without it
        // the body would be cut to the tail shape.
        PathPoly(cr, p, warp);
        cairo_clip(cr);
        const Pt j = JointsOf(s).tail;
        for (int i = -3; i <= 3; ++i) {
            Pt a = Rotate({j.x, j.y}, j, pose.tailAngle);
            Pt b = Rotate({j.x - 0.5, j.y + i * 0.12}, j, pose.tailAngle);
            // The midpoint gives the warp a third point to move, so a ray can follow the bend
            // instead of staying straight.
            PathLine(cr, {a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b}, warp);
        }
        Outline(cr, Darker(fin, 0.25), lw * 0.6, 0.35);
        cairo_restore(cr);
    }

    // A fin rising from the body edge between u0 and u1; `up` false hangs it below.
    Poly EdgeFin(double u0, double u1, double h, double lean, bool up,
                 const std::function<double(double)>& profile) const {
        Poly p;
        const int n = 40;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;  // 0 front … 1 back
            const double u = u1 + (u0 - u1) * t;
            const double hp = h * profile(t);
            const double edge = up ? body.Top(u) : body.Bottom(u);
            p.push_back({body.X(u) - lean * hp, edge + (up ? hp : -hp)});
        }
        for (int i = n; i >= 0; --i) {
            const double u = u1 + (u0 - u1) * static_cast<double>(i) / n;
            const double edge = up ? body.Top(u) : body.Bottom(u);
            // The base is sunk 0.03 into the body, so the body fill hides it and no gap opens
            // along the joint.
            p.push_back({body.X(u), edge + (up ? -0.03 : 0.03)});
        }
        return p;
    }

    Poly DorsalShape() const {
        const double H = body.H;
        auto hump = [](double e) {
            // The inner lambda copies e because it is returned and used after this call has ended.
            // Smaller exponents give a fuller, flatter-topped fin.
            return [e](double t) { return std::pow(std::sin(M_PI * t), e); };
        };
        switch (s.dorsal) {
            case Dorsal::None:
                return {};
            case Dorsal::Small:
                return EdgeFin(0.32, 0.62, 0.35 * H + 0.04, 0.5, true, hump(0.8));
            case Dorsal::Tall:
                return EdgeFin(0.28, 0.66, 0.6 * H + 0.05, 0.6, true, [](double t) {
                    // Raising t to 0.7 moves the peak forward, from the middle to about t = 0.37.
                    return std::pow(std::sin(M_PI * std::pow(t, 0.7)), 0.7);
                });
            case Dorsal::Sail:
                return EdgeFin(0.12, 0.78, 0.95 * H + 0.12, 0.35, true, hump(0.45));
            case Dorsal::Spiky:
                return EdgeFin(0.22, 0.72, 0.7 * H + 0.05, 0.3, true, [](double t) {
                    // Six teeth along the fin: saw is 1 where two teeth meet and 0 in the middle
                    // of each, so the height swings between 35% and 100% of the arch.
                    const double saw = std::fabs(std::fmod(t * 6.0, 1.0) - 0.5) * 2;  // 1 at ends
                    return std::pow(std::sin(M_PI * t), 0.6) * (0.35 + 0.65 * (1 - saw));
                });
            case Dorsal::Crest:
                return EdgeFin(0.02, 0.9, 0.9 * H + 0.04, 0.2, true, [](double t) {
                    // The exponential adds a plume that is highest at the front and fades within
                    // the first third. The sine ripple also weakens towards the back through the
                    // factor 1 - t.
                    return (0.45 + 0.25 * std::sin(t * 9 * M_PI) * (1 - t)) *
                               std::pow(std::sin(M_PI * (0.05 + 0.95 * t)), 0.3) +
                           0.6 * std::exp(-t * 10);
                });
            case Dorsal::Shark:
                return EdgeFin(0.38, 0.66, 0.75 * H + 0.06, 0.9, true, [](double t) {
                    // A straight rise over the first quarter meets a curved fall; both pieces
                    // equal 1 at t = 0.25.
                    return t < 0.25 ? t / 0.25 : std::pow((1 - t) / 0.75, 1.4);
                });
        }
        return {};
    }

    // Runs before the body is filled, so that the sunken fin bases disappear under it. An empty
    // dorsal shape means there is no fin to draw.
    void PaintBodyFins() {
        const Poly d = DorsalShape();
        if (!d.empty()) FillFin(d, Lighter(fin, 0.25), fin, 1.0);
        // Belly fins: a long one under a sail, a small one otherwise.
        const bool sail = s.dorsal == Dorsal::Sail && s.height > 0.8;
        const Poly a = sail ? EdgeFin(0.1, 0.5, 0.9 * body.H, 0.35, false,
                                      [](double t) { return std::pow(std::sin(M_PI * t), 0.5); })
                            : EdgeFin(0.12, 0.32, 0.25 * body.H + 0.035, 0.5, false,
                                      [](double t) { return std::pow(std::sin(M_PI * t), 0.8); });
        FillFin(a, fin, Darker(fin, 0.1));
        // Crested fish go without this second lower fin.
        if (s.dorsal != Dorsal::Crest) {
            const Poly v = EdgeFin(0.5, 0.62, 0.2 * body.H + 0.03, 0.8, false,
                                   [](double t) { return std::pow(std::sin(M_PI * t), 0.8); });
            FillFin(v, fin, Darker(fin, 0.1));
        }
    }

    // Wings are a fixed 0.42 long, while a normal fin grows with the body: 0.09 + 0.036 = 0.126 at
    // H = 0.3. The rest angle is added to the pose angle, so finAngle is a swing around the
    // resting position of either kind.
    Poly PectoralShape() const {
        const bool wings = s.extras & kWings;
        const double L = wings ? 0.42 : 0.09 + 0.12 * body.H;
        const double W2 = wings ? 0.12 : L * 0.45;
        const Pt j = JointsOf(s).fin;
        Poly c = {{0.02, 0.015},          {-L * 0.5, W2 * 0.9},  {-L, W2 * 0.5},
                  {-L * 1.05, -W2 * 0.2}, {-L * 0.6, -W2 * 0.5}, {0.0, -0.015}};
        Poly p = SmoothClosed(c, 10);
        const double rest = wings ? 12 : -28;
        for (Pt& q : p) q = Rotate({q.x + j.x, q.y + j.y}, j, rest + pose.finAngle);
        return p;
    }

    void PaintPectoral() {
        const Poly p = PectoralShape();
        const double alpha = (s.extras & kWings) ? 0.9 : 1.0;
        // Uses FillOutline and not FillFin, so this fin keeps the plain line even on fish with
        // gold-trimmed fins.
        FillOutline(p, Lighter(fin, 0.35), fin, alpha);
    }

    // --- body -------------------------------------------------------------------------
    void PaintSpikes() {
        // Fourteen positions from u = 0.08 to 0.92, each with a spike on the back and one on the
        // belly. The bases reach 0.02 into the body and are covered by it later; the tips lean
        // 0.02 tailwards.
        for (int i = 0; i < 14; ++i) {
            const double u = 0.08 + 0.84 * i / 13.0;
            for (int side = 0; side < 2; ++side) {
                const Pt base = side ? body.BottomPt(u) : body.TopPt(u);
                const double dir = side ? -1 : 1;
                const Pt a{base.x - 0.025, base.y - dir * 0.02},
                    b{base.x + 0.025, base.y - dir * 0.02};
                const Pt tip{base.x - 0.02, base.y + dir * 0.07};
                PathPoly(cr, {a, tip, b}, warp);
                SetColor(cr, Lighter(fin, 0.3));
                cairo_fill_preserve(cr);
                Outline(cr, line, lw * 0.8);
            }
        }
    }

    // The blade starts 0.06 behind the nose, where the body fill covers its root, and ends 0.36 in
    // front of it. Its tip is 0.008 high, not a single point.
    void PaintSword() {
        const double y = body.Mid(1.0);
        const Poly p = {{kNoseX - 0.06, y + 0.035},
                        {kNoseX + 0.36, y + 0.004},
                        {kNoseX + 0.36, y - 0.004},
                        {kNoseX - 0.06, y - 0.03}};
        FillOutline(p, Lighter(top, 0.35), top);
    }

    // Paints the markings, then the shared belly shadow and highlight, all clipped to the body
    // outline. Shapes may therefore overshoot the body freely, and many do so on purpose to reach
    // its edge.
    void PaintPattern(const Poly& outline) {
        cairo_save(cr);
        PathPoly(cr, outline, warp);
        cairo_clip(cr);
        const double H = body.H;
        // Seeding from the style's own colours makes the random marks identical on each redraw, so
        // animation frames do not flicker. Adding, removing or reordering a Rand01 call shifts the
        // marks that follow it.
        uint32_t seed = s.top ^ (s.mark * 2654435761u);
        const bool light = Luma(mark) > 0.8;
        switch (s.pattern) {
            case Pattern::None:
                break;
            case Pattern::Bands:
                for (int i = 0; i < s.patternCount; ++i) {
                    const double u =
                        s.patternCount == 1 ? 0.6 : 0.18 + 0.62 * i / (s.patternCount - 1);
                    const double w = s.patternCount > 4 ? 0.022 : 0.045;
                    Poly band;
                    for (int k = 0; k <= 8; ++k) {
                        const double t = k / 8.0;
                        band.push_back(
                            {body.X(u) + w + 0.03 * std::sin(t * M_PI), -H * 1.3 + 2.6 * H * t});
                    }
                    for (int k = 8; k >= 0; --k) {
                        const double t = k / 8.0;
                        band.push_back(
                            {body.X(u) - w + 0.03 * std::sin(t * M_PI), -H * 1.3 + 2.6 * H * t});
                    }
                    PathPoly(cr, band, warp);
                    SetColor(cr, mark);
                    cairo_fill_preserve(cr);
                    if (light)
                        Outline(cr, Hex(0x2a2230), lw * 1.1);
                    else
                        cairo_new_path(cr);
                }
                break;
            case Pattern::Stripes:
                for (int i = 0; i < s.patternCount; ++i) {
                    const double off =
                        s.patternCount == 1 ? 0.35 : -0.55 + 1.2 * i / (s.patternCount - 1);
                    Poly l;
                    for (int k = 0; k <= 20; ++k) {
                        const double u = k / 20.0;
                        l.push_back(
                            {body.X(u),
                             body.Mid(u) + off * H * body.Shape(u) +
                                 (s.patternCount == 1 ? 0.25 * H * std::sin(u * M_PI) : 0)});
                    }
                    PathLine(cr, l, warp);
                    Outline(cr, mark, s.patternCount == 1 ? H * 0.35 : H * 0.16, 0.9);
                }
                break;
            case Pattern::Spots:
                for (int i = 0; i < s.patternCount; ++i) {
                    const double u = 0.1 + 0.75 * Rand01(seed);
                    const double v = -0.6 + 1.3 * Rand01(seed);
                    const double r =
                        (0.018 + 0.02 * Rand01(seed)) * (s.patternCount > 10 ? 0.8 : 1.2);
                    const Pt c = W({body.X(u), body.Mid(u) + v * H * body.Shape(u)});
                    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
                    SetColor(cr, mark, 0.9);
                    cairo_fill(cr);
                }
                break;
            case Pattern::Patches:
                for (int i = 0; i < s.patternCount; ++i) {
                    // Patches spread from u = 0.12 to 0.82 and alternate between two heights. The
                    // max keeps the divisor at 1 or more when there is a single patch.
                    const double u = 0.12 + 0.7 * i / std::max(1, s.patternCount - 1);
                    const double cy = body.Mid(u) + (i % 2 ? 0.5 : 0.1) * H;
                    Poly blob;
                    for (int k = 0; k < 7; ++k) {
                        const double a = k * 2 * M_PI / 7;
                        // Each of the seven corners gets its own radius between 0.07 and 0.12,
                        // which makes the blob uneven once it is smoothed.
                        const double r = 0.07 + 0.05 * Rand01(seed);
                        blob.push_back({body.X(u) + r * 1.3 * std::cos(a), cy + r * std::sin(a)});
                    }
                    PathPoly(cr, SmoothClosed(blob, 8), warp);
                    SetColor(cr, mark);
                    cairo_fill(cr);
                }
                break;
            case Pattern::Scales:
                // Stops 0.18 short of the nose, which leaves the front of the head without scales.
                for (double x = kTailX; x < kNoseX - 0.18; x += 0.05) {
                    for (double y = -H * 1.2; y < H * 1.2; y += 0.05) {
                        const double ox =
                            (static_cast<int>(std::lround((y + 2) / 0.05)) % 2) * 0.025;
                        const Pt c = W({x + ox, y});
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, c.x, c.y, 0.028, -M_PI / 2 - 1.0, -M_PI / 2 + 1.0);
                        Outline(cr, mark, lw * 0.6, 0.45);
                    }
                }
                break;
            case Pattern::Stars:
                for (int i = 0; i < s.patternCount; ++i) {
                    const double u = 0.08 + 0.72 * Rand01(seed);
                    const double v = -0.7 + 1.4 * Rand01(seed);
                    const Pt c = W({body.X(u), body.Mid(u) + v * H * body.Shape(u)});
                    const double r = 0.018 + 0.016 * Rand01(seed);
                    StarPath(cr, c.x, c.y, r, r * 0.42, 4 + (i % 2), 0.3 * i);
                    SetColor(cr, mark, 0.95);
                    cairo_fill(cr);
                }
                break;
            case Pattern::Flames:
                for (int i = 0; i < s.patternCount; ++i) {
                    // Flames start behind the tail joint, where the clip cuts off their blunt
                    // ends, and reach forward by a random 0.25 to 0.45.
                    const double y0 = -H * 0.8 + 1.6 * H * i / std::max(1, s.patternCount - 1);
                    const double len = 0.25 + 0.2 * Rand01(seed);
                    Poly f = {{kTailX - 0.05, y0 - 0.05},
                              {kTailX + len * 0.5, y0 - 0.03},
                              {kTailX + len, y0 + 0.02},
                              {kTailX + len * 0.55, y0 + 0.03},
                              {kTailX - 0.05, y0 + 0.05}};
                    PathPoly(cr, SmoothClosed(f, 8), warp);
                    SetColor(cr, mark, 0.75);
                    cairo_fill(cr);
                }
                break;
            case Pattern::Bolts:
                for (int i = 0; i < s.patternCount; ++i) {
                    // The spacing is fixed rather than divided by the count: the fourth bolt
                    // stands at u = 0.95, and a fifth at 1.2 would lie beyond the nose.
                    const double u = 0.2 + 0.25 * i;
                    const double x = body.X(u);
                    Poly z = {
                        {x + 0.04, H}, {x - 0.01, H * 0.25}, {x + 0.04, H * 0.15}, {x - 0.03, -H}};
                    PathLine(cr, z, warp);
                    Outline(cr, mark, 0.03, 0.95);
                    PathLine(cr, z, warp);
                    Outline(cr, {1, 1, 1}, 0.01, 0.9);
                }
                break;
            case Pattern::Facets:
                // Each step lays a chevron line across the full height and a faint white triangle
                // over the upper half, like light on a cut stone.
                for (double x = kTailX - 0.1; x < kNoseX; x += 0.09) {
                    PathLine(cr, {{x, -H * 1.2}, {x + 0.09, 0}, {x, H * 1.2}}, warp);
                    Outline(cr, mark, lw * 0.7, 0.7);
                    PathPoly(cr, {{x, 0}, {x + 0.045, H * 0.6}, {x + 0.09, 0}}, warp);
                    SetColor(cr, {1, 1, 1}, 0.18);
                    cairo_fill(cr);
                }
                break;
            case Pattern::Ocellus: {
                const Pt c = W({body.X(0.22), body.Mid(0.22) + 0.35 * H});
                cairo_arc(cr, c.x, c.y, 0.05, 0, 2 * M_PI);
                SetColor(cr, {1, 1, 1});
                cairo_fill(cr);
                cairo_arc(cr, c.x, c.y, 0.036, 0, 2 * M_PI);
                SetColor(cr, mark);
                cairo_fill(cr);
                // The bar stands at u = 0.8, the same position as the eye, which PaintFace later
                // draws on top of it.
                const double x = body.X(0.8);
                PathPoly(cr,
                         {{x - 0.03, H * 1.3},
                          {x + 0.03, H * 1.3},
                          {x + 0.03, -H * 1.3},
                          {x - 0.03, -H * 1.3}},
                         warp);
                SetColor(cr, mark, 0.85);
                cairo_fill(cr);
                break;
            }
        }
        // Soft belly shadow and a glossy back highlight.
        PathPoly(cr, outline, warp);
        // The shadow fades from 22% opacity at the lower edge to nothing at mid height. Both ends
        // are warped, so it stays with a bent body.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, W({0, -H}).y, 0, W({0, 0}).y);
        cairo_pattern_add_color_stop_rgba(g, 0, line.r, line.g, line.b, 0.22);
        cairo_pattern_add_color_stop_rgba(g, 1, line.r, line.g, line.b, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // cairo_set_source holds its own reference, so this releases the one from creation.
        cairo_pattern_destroy(g);
        Poly shine;
        for (int k = 0; k <= 20; ++k) {
            const double u = 0.3 + 0.5 * k / 20.0;
            shine.push_back({body.X(u), body.Mid(u) + H * body.Shape(u) * 0.86});
        }
        for (int k = 20; k >= 0; --k) {
            const double u = 0.3 + 0.5 * k / 20.0;
            shine.push_back(
                {body.X(u),
                 body.Mid(u) + H * body.Shape(u) * (0.86 - 0.3 * std::sin(M_PI * k / 20.0))});
        }
        PathPoly(cr, shine, warp);
        SetColor(cr, {1, 1, 1}, 0.4);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    void PaintFace() {
        const double H = body.H;
        const double ue = 0.8;
        const Pt eyeC = W({body.X(ue), body.Mid(ue) + 0.28 * H});
        // The minimum keeps the eye visible on slim fish, where eye × H would become very small.
        const double r = std::max(0.04, s.eye * H);
        // Gill line.
        Poly gill;
        for (int k = 0; k <= 10; ++k) {
            const double t = -0.7 + 1.2 * k / 10.0;
            const double u = 0.64 - 0.04 * std::cos(t * 1.2);
            gill.push_back({body.X(u), body.Mid(u) + t * H * body.Shape(u)});
        }
        PathLine(cr, gill, warp);
        Outline(cr, line, lw * 0.8, 0.55);
        if (s.extras & kGills) {
            for (int i = 0; i < 3; ++i) {
                const double u = 0.56 - 0.045 * i;
                PathLine(cr,
                         {{body.X(u) + 0.01, body.Mid(u) + 0.25 * H},
                          {body.X(u) - 0.01, body.Mid(u) - 0.25 * H}},
                         warp);
                Outline(cr, line, lw * 0.8, 0.6);
            }
        }
        if (s.extras & kBlush) {
            const Pt b = W({body.X(0.84), body.Mid(0.84) - 0.2 * H});
            EllipsePath(cr, b.x, b.y, r * 0.7, r * 0.4);
            SetColor(cr, Hex(0xff6f8f), 0.45);
            cairo_fill(cr);
        }
        // Eye: white, pupil looking forward, two catch-lights.
        cairo_arc(cr, eyeC.x, eyeC.y, r, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        Outline(cr, line, lw);
        // The pupil sits 0.2 r forward. Even the larger size reaches only about 0.98 r, so it
        // stays inside the white.
        const double pr = r * (s.extras & kGills ? 0.78 : 0.62);
        cairo_arc(cr, eyeC.x + r * 0.2, eyeC.y - r * 0.02, pr, 0, 2 * M_PI);
        SetColor(cr, Hex(0x14182a));
        cairo_fill(cr);
        cairo_arc(cr, eyeC.x + r * 0.02, eyeC.y + r * 0.28, pr * 0.38, 0, 2 * M_PI);
        SetColor(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, eyeC.x + r * 0.45, eyeC.y - r * 0.25, pr * 0.16, 0, 2 * M_PI);
        // Reuses the white set for the first catch-light; filling changes the path, not the source
        // colour.
        cairo_fill(cr);
        // Mouth.
        const double um = 0.965;
        // The mouth sits just behind the nose tip and is the anchor for teeth, smile and whiskers
        // alike.
        const Pt m = {body.X(um), body.Mid(um) - 0.06 * H - 0.01};
        if (s.extras & kTeeth) {
            Poly grin = {{m.x - 0.14, m.y - 0.01}, {m.x - 0.07, m.y - 0.04}, {m.x, m.y - 0.01}};
            PathLine(cr, SmoothOpen(grin, 6), warp);
            Outline(cr, line, lw);
            for (int i = 0; i < 4; ++i) {
                const double x = m.x - 0.12 + i * 0.03;
                // The teeth hang from a shallow sine arc that roughly follows the curve of the
                // grin, deepest between the second and third.
                const double y = m.y - 0.01 - 0.028 * std::sin(M_PI * (i + 0.5) / 4);
                PathPoly(cr, {{x, y}, {x + 0.02, y}, {x + 0.01, y - 0.022}}, warp);
                SetColor(cr, {1, 1, 1});
                cairo_fill_preserve(cr);
                Outline(cr, line, lw * 0.5);
            }
        } else {
            Poly smile = {{m.x - 0.06, m.y + 0.005}, {m.x - 0.03, m.y - 0.012}, {m.x, m.y}};
            PathLine(cr, SmoothOpen(smile, 6), warp);
            Outline(cr, line, lw * 0.9);
        }
        if (s.extras & kWhiskers) {
            for (int side = 0; side < 2; ++side) {
                const double d = side ? -1 : 1;
                // Both whiskers share their first and third points; d changes the second and the
                // last, so they cross over rather than mirror each other.
                Poly w = {{m.x - 0.02, m.y},
                          {m.x + 0.03, m.y - 0.05 * d - 0.03},
                          {m.x - 0.02, m.y - 0.12},
                          {m.x - 0.1, m.y - 0.14 - 0.02 * d}};
                PathLine(cr, SmoothOpen(w, 8), warp);
                Outline(cr, Darker(fin, 0.3), lw * 1.1);
            }
        }
    }

    void PaintLure() {
        const double u = 0.82;
        const Pt base = body.TopPt(u);
        const Poly stalk = {base,
                            {base.x + 0.02, base.y + 0.14},
                            {base.x + 0.12, base.y + 0.18},
                            {base.x + 0.18, base.y + 0.1}};
        PathLine(cr, SmoothOpen(stalk, 8), warp);
        Outline(cr, line, lw * 1.4);
        // The bulb hangs on the last stalk point, warped like the stalk itself, so the two stay
        // together when the fish bends.
        const Pt bulb = W(stalk.back());
        Glow(cr, bulb.x, bulb.y, 0.12, glow, 0.8);
        cairo_arc(cr, bulb.x, bulb.y, 0.035, 0, 2 * M_PI);
        SetColor(cr, Lighter(glow, 0.5));
        cairo_fill_preserve(cr);
        Outline(cr, Darker(glow, 0.4), lw * 0.8);
    }

    void PaintHorn() {
        const double u = 0.86;
        const Pt b = body.TopPt(u);
        const Poly p = {
            {b.x - 0.04, b.y - 0.02}, {b.x + 0.13, b.y + 0.17}, {b.x + 0.03, b.y - 0.02}};
        FillOutline(p, Hex(0xfffbe0), Hex(0xf0c040));
    }

    void PaintGems() {
        for (int i = 0; i < 3; ++i) {
            const double u = 0.4 + 0.14 * i;
            const Pt c = W({body.X(u), body.Top(u) - 0.035});
            cairo_save(cr);
            // Moving the origin to the gem's centre lets the outline and the gradient use the same
            // fixed ±0.028, wherever the gem sits on the back.
            cairo_translate(cr, c.x, c.y);
            cairo_move_to(cr, 0, 0.028);
            cairo_line_to(cr, 0.02, 0);
            cairo_line_to(cr, 0, -0.028);
            cairo_line_to(cr, -0.02, 0);
            cairo_close_path(cr);
            FillVertical(cr, Lighter(glow, 0.6), Darker(glow, 0.3), 0.028, -0.028);
            Outline(cr, line, lw * 0.6);
            cairo_restore(cr);
        }
    }

    void PaintCrown() {
        const double u = 0.72;
        const Pt b = W(body.TopPt(u));
        const double k = (s.extras & kGems) ? 1.35 : 1.0;  // the emperor's crown is larger
        const double w = 0.2 * k, h = 0.13 * k;
        cairo_save(cr);
        // Only the anchor point on the back is warped; the crown itself stays rigid. It is lowered
        // by 0.015 so that its base overlaps the body, and tilted by 0.18 radians, about 10
        // degrees.
        cairo_translate(cr, b.x, b.y - 0.015);
        cairo_rotate(cr, 0.18);
        cairo_move_to(cr, -w / 2, 0);
        cairo_line_to(cr, -w / 2 - 0.01, h);
        cairo_line_to(cr, -w / 4, h * 0.55);
        cairo_line_to(cr, 0, h * 1.15);
        cairo_line_to(cr, w / 4, h * 0.55);
        cairo_line_to(cr, w / 2 + 0.01, h);
        cairo_line_to(cr, w / 2, 0);
        cairo_close_path(cr);
        FillVertical(cr, Hex(0xfff3a0), Hex(0xf0a010), h, 0);
        Outline(cr, Hex(0x8a5200), lw);
        // These are the same coordinates as the three upper points of the path above, so the two
        // lists must change together.
        const double tips[][2] = {{-w / 2 - 0.01, h}, {0, h * 1.15}, {w / 2 + 0.01, h}};
        for (const auto& t : tips) {
            cairo_arc(cr, t[0], t[1], 0.016, 0, 2 * M_PI);
            SetColor(cr, Hex(0xfff8d0));
            cairo_fill_preserve(cr);
            Outline(cr, Hex(0x8a5200), lw * 0.6);
        }
        cairo_arc(cr, 0, h * 0.32, 0.024, 0, 2 * M_PI);
        SetColor(cr, Hex(0xff3a6a));
        cairo_fill_preserve(cr);
        Outline(cr, Hex(0x8a1a30), lw * 0.6);
        cairo_restore(cr);
    }

    // The glow is centred on the model origin, and the sparkles have fixed places that ignore the
    // warp, so they stay put while the fish bends.
    void PaintAura() {
        if (s.extras & kAura) Glow(cr, 0.0, 0.0, pose.auraRadius, glow, 0.55);
        if (s.extras & kSparkles) {
            const double spots[][3] = {
                {0.42, 0.3, 0.05}, {-0.35, 0.32, 0.035}, {0.1, -0.36, 0.04}, {-0.5, -0.2, 0.03}};
            for (const auto& sp : spots) {
                StarPath(cr, sp[0], sp[1], sp[2], sp[2] * 0.25, 4);
                SetColor(cr, Lighter(glow, 0.6), 0.95);
                cairo_fill(cr);
            }
        }
    }

    // The order decides what hides what. Spikes, fins and sword come first so that the body covers
    // their roots; the pattern goes over the fill, and the outline over the pattern to give it a
    // clean edge. Face and ornaments come last because they sit on the skin.
    void PaintBody() {
        if (s.extras & kSpikes) PaintSpikes();
        PaintBodyFins();
        if (s.extras & kSword) PaintSword();
        const Poly o = body.Outline();
        PathPoly(cr, o, warp);
        // The gradient reaches the belly colour at -0.4 H, above the lower edge.
        FillVertical(cr, top, belly, W({0, body.H}).y, W({0, -body.H * 0.4}).y);
        cairo_new_path(cr);
        PaintPattern(o);
        PathPoly(cr, o, warp);
        Outline(cr, line, lw * 1.15);
        if (s.extras & kGems) PaintGems();
        PaintFace();
        if (s.extras & kLure) PaintLure();
        if (s.extras & kHorn) PaintHorn();
        if (s.extras & kCrown) PaintCrown();
    }
};

}  // namespace

// Pivots in unbent model coordinates. The tail turns at x = -0.29, just inside the body; the side
// fin turns at x = 0.228, about 0.27 H below zero. TailShape and PectoralShape both rotate about
// these points.
FishJoints JointsOf(const FishStyle& s) {
    Body b(s);
    return {{kTailX + 0.01, b.Mid(0)}, {b.X(0.66), b.Mid(0.66) - 0.25 * b.H}};
}

// Parts are independent bits, so a caller can paint a single one or several in one call. Within a
// call the layering is fixed: the aura lies behind, the body covers the tail root, and the side
// fin lies over the body.
void PaintFish(cairo_t* cr, const FishStyle& s, const FishPose& pose, unsigned parts) {
    Painter p(cr, s, pose);
    if (parts & kPartAura) p.PaintAura();
    if (parts & kPartTail) p.PaintTail();
    if (parts & kPartBody) p.PaintBody();
    if (parts & kPartFin) p.PaintPectoral();
}

}  // namespace artgen
