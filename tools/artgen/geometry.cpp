/*
 * Turns a few control points into dense smooth curves, rotates or bends points, and adds the
 * result to a Cairo path that the caller fills or strokes. Bending happens only while the path is
 * built, so the stored points stay straight. ModelExtents records a drawing to measure it, and
 * FitTransform uses such a box to scale and centre the same drawing in a pixel rectangle.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents. At t = 1 the terms add
// up to 0.5 * 2c = c, so neighbouring spans meet.
Pt CatmullRom(Pt p0, Pt p1, Pt p2, Pt p3, double t) {
    const double t2 = t * t, t3 = t2 * t;
    auto f = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                      (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

}  // namespace

Poly SmoothClosed(const Poly& c, int steps) {
    Poly out;
    const size_t n = c.size();
    if (n < 3) return c;
    // s stops short of steps because the next span begins with that point: 4 points at 12 steps
    // give 48 samples.
    for (size_t i = 0; i < n; ++i)
        for (int s = 0; s < steps; ++s)
            out.push_back(CatmullRom(c[(i + n - 1) % n], c[i], c[(i + 1) % n], c[(i + 2) % n],
                                     static_cast<double>(s) / steps));
    return out;
}

Poly SmoothOpen(const Poly& c, int steps) {
    Poly out;
    const size_t n = c.size();
    if (n < 2) return c;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Pt p0 = i == 0 ? c[0] : c[i - 1];
        const Pt p3 = i + 2 < n ? c[i + 2] : c[n - 1];
        for (int s = 0; s < steps; ++s)
            out.push_back(CatmullRom(p0, c[i], c[i + 1], p3, static_cast<double>(s) / steps));
    }
    // Each span leaves out its own end, so the last point is added here.
    out.push_back(c.back());
    return out;
}

Pt Rotate(Pt p, Pt c, double degrees) {
    const double a = degrees * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
}

void PathPoly(cairo_t* cr, const Poly& p, const Warp& warp) {
    if (p.empty()) return;
    cairo_new_sub_path(cr);
    for (const Pt& q : p) {
        const Pt w = warp ? warp(q) : q;
        cairo_line_to(cr, w.x, w.y);
    }
    cairo_close_path(cr);
}

void PathLine(cairo_t* cr, const Poly& p, const Warp& warp) {
    bool first = true;
    for (const Pt& q : p) {
        const Pt w = warp ? warp(q) : q;
        if (first)
            cairo_move_to(cr, w.x, w.y);
        else
            cairo_line_to(cr, w.x, w.y);
        first = false;
    }
}

Warp BendWarp(double k) {
    // An empty Warp counts as identity in PathPoly and PathLine, and the test keeps 1 / k finite.
    if (std::fabs(k) < 1e-6) return nullptr;
    const double r = 1.0 / k;
    return [r](Pt p) {
        // x becomes arc length: with k = 1, (1, 0) goes to (0.84, -0.46).
        const double a = p.x / r, rr = r + p.y;
        return Pt{rr * std::sin(a), rr * std::cos(a) - r};
    };
}

Box ModelExtents(const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    cairo_scale(cr, 1000, -1000);  // fixed-point path coordinates need a large scale
    draw(cr);
    cairo_destroy(cr);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    return {x / 1000, y / 1000, w / 1000, h / 1000};
}

double FitTransform(cairo_t* cr, const Box& ext, const Box& target, double maxScale) {
    const double s =
        std::min({target.w / std::max(ext.w, 1e-6), target.h / std::max(ext.h, 1e-6), maxScale});
    // Cairo applies the last call first: flip y, centre ext on the origin, scale, then move to the
    // target's centre.
    cairo_translate(cr, target.x + target.w / 2, target.y + target.h / 2);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -(ext.x + ext.w / 2), -(ext.y + ext.h / 2));
    cairo_scale(cr, 1, -1);
    return s;
}

}  // namespace artgen
