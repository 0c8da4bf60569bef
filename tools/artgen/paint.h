// Drawing helpers shared by every picture: colours, shapes, gradients and text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// 0xRRGGBB to a colour.
Rgb Hex(uint32_t rgb);
// Blend a → b by t (0…1).
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // towards white
Rgb Darker(Rgb c, double t);   // towards black

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (the caller fills or strokes them).
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1),
// keeping the path.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);
// Fills the current path with a radial gradient, keeping the path.
void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                double innerAlpha = 1.0, double outerAlpha = 1.0);
// Strokes the current path (and clears it) with round joins.
void Outline(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

// A soft glow disc: colour at the centre fading to transparent at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// A glossy rounded panel: gradient body, darker bottom lip, top sheen and outline.
void GlossyRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base,
                Rgb outline, double lineWidth);
// A glossy disc in the same style.
void GlossyCircle(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb outline,
                  double lineWidth);

// Centred text in the CJK sans face (bold), with an optional outline; falls back to the
// default sans face when the CJK face is missing.
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
              Rgb outline, double outlineWidth);

}  // namespace artgen
