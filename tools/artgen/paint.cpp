/*
 * Builds pictures from Cairo paths in layers: a shape is added to the path, filled with a flat
 * colour or a gradient, then outlined. The current path is the state these functions share.
 * FillVertical and FillRadial keep it so that an outline can follow, while Outline and Glow use it
 * up. After a gradient without an outline, the path has to be cleared before the next shape.
 */
#include "paint.h"

#include <cmath>

namespace artgen {

Rgb Hex(uint32_t rgb) {
    // Only the low 24 bits count: 0xff8000 gives 1, 128 / 255 = 0.50 and 0.
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap, so it is cut down
    // and the shape becomes a pill. cairo_arc adds the straight sides itself by joining each arc
    // to the last point.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, 36 degrees apart for 5 points; minus a quarter turn puts the
        // first tip at the top, as y points down.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring drops the scale but keeps the path, so a later outline has an even width all
    // round. Both radii must be nonzero, or the scale cannot be inverted.
    cairo_restore(cr);
}

void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference, so ours can go.
    cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                double innerAlpha, double outerAlpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    SetColor(cr, c, alpha);
    cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // At 0.45 of the radius a straight fade would still have 0.55 of alpha; this stop lowers it to
    // 0.45 for a tighter core.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    // The arc joins on to any path already open, so Glow needs an empty path on entry.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void GlossyRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base,
                Rgb outline, double lw) {
    // At h = 100 the lip is 9 px: body and face are both 91 high, the body 9 lower, so only that
    // strip shows.
    const double lip = std::fmax(2.0, h * 0.09);
    // Bottom lip (the button's "thickness").
    RoundRectPath(cr, x, y + lip, w, h - lip, r);
    SetColor(cr, Darker(base, 0.35));
    cairo_fill(cr);
    // Face.
    RoundRectPath(cr, x, y, w, h - lip, r);
    FillVertical(cr, Lighter(base, 0.25), Darker(base, 0.08), y, y + h - lip);
    // FillVertical kept the face's path; without this the sheen would be painted over the whole
    // face.
    cairo_new_path(cr);
    // Sheen on the upper half.
    RoundRectPath(cr, x + lw + r * 0.25, y + lw + 1, w - 2 * lw - r * 0.5, (h - lip) * 0.42,
                  r * 0.7);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + (h - lip) * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Outline around the whole shape.
    RoundRectPath(cr, x + lw / 2, y + lw / 2, w - lw, h - lw, r);
    Outline(cr, outline, lw);
}

void GlossyCircle(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb outline, double lw) {
    const double lip = r * 0.09;
    cairo_arc(cr, cx, cy + lip, r - lw / 2, 0, 2 * M_PI);
    SetColor(cr, Darker(base, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - lw / 2, 0, 2 * M_PI);
    FillVertical(cr, Lighter(base, 0.3), Darker(base, 0.05), cy - r, cy + r);
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy - r * 0.42, r * 0.62, r * 0.36);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r * 0.8, 0, cy - r * 0.05);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The ring sits half a lip down, midway between the face and the lip disc.
    cairo_arc(cr, cx, cy + lip / 2, r - lw / 2, 0, 2 * M_PI);
    Outline(cr, outline, lw);
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
              Rgb outline, double outlineWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // The ink does not start exactly at the pen position, so the bearings are taken off; this
    // centres the visible letters.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Half of the stroke lies inside the letters, where the fill covers it, so doubling leaves
        // outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        SetColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
