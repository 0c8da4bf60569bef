// Point lists, smooth closed outlines and the bend warp used for leaping fish.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

namespace artgen {

struct Pt {
    double x = 0, y = 0;
};
using Poly = std::vector<Pt>;

// Maps a model point to a drawn point (identity, bend …).
using Warp = std::function<Pt(Pt)>;

// Smooth closed curve through the control points (Catmull-Rom, `steps` samples per span).
Poly SmoothClosed(const Poly& ctrl, int steps = 12);
// Smooth open curve through the control points.
Poly SmoothOpen(const Poly& ctrl, int steps = 12);

Pt Rotate(Pt p, Pt centre, double degrees);

// Adds the polygon (warped) to the current path as a closed sub-path.
void PathPoly(cairo_t* cr, const Poly& p, const Warp& warp);
// Adds an open polyline (warped) to the current path.
void PathLine(cairo_t* cr, const Poly& p, const Warp& warp);

// Bends the horizontal midline into an arc of curvature k (1 / radius): positive k
// raises the middle and drops both ends.
Warp BendWarp(double k);

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// Ink extents of a drawing made in model units with y up (returned with y down).
Box ModelExtents(const std::function<void(cairo_t*)>& draw);
// Sets cr's transform so model drawings whose extents are `ext` fit centred in `target`
// (pixels), y up; returns the scale in pixels per model unit. `maxScale` caps it.
double FitTransform(cairo_t* cr, const Box& ext, const Box& target, double maxScale = 1e9);

}  // namespace artgen
