// The simulator's two plots, drawn with Cairo: coins over time on a log axis, and the best
// fish level over time; one line per strategy, time in days (hours for spans under two days).
#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "sim_report.h"

namespace {

constexpr int kWidth = 1200, kHeight = 700;
constexpr double kLeft = 100, kRight = 200, kTop = 60, kBottom = 70;  // margins; legend on the right

struct Rgb {
    double r, g, b;
};
constexpr Rgb kColours[] = {{0.85, 0.33, 0.10}, {0.00, 0.45, 0.74}, {0.47, 0.67, 0.19}, {0.49, 0.18, 0.56},
                            {0.93, 0.69, 0.13}, {0.30, 0.75, 0.93}};

// Maps a value to a pixel between from and to, which may run backwards as the y axis does. On a
// log axis from 1 to 1000, the value 10 lies a third of the way: between 630 and 60 it lands on
// 440. Values under lo are raised to lo, since the logarithm of zero is not finite. hi must differ
// from lo for the division.
struct Axis {
    double lo, hi;
    bool log;
    double Map(double v, double from, double to) const {
        const double a = log ? std::log10(lo) : lo, b = log ? std::log10(hi) : hi;
        const double x = log ? std::log10(std::max(v, lo)) : v;
        return from + (x - a) / (b - a) * (to - from);
    }
};

void Text(cairo_t* cr, double x, double y, const std::string& s, double alignX, double size = 15) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - e.width * alignX, y);
    cairo_show_text(cr, s.c_str());
}

// One plot: `value` of each sample against time.
std::string Plot(const std::string& file, const std::string& title, const std::string& yLabel,
                 const std::vector<SimResult>& results, const std::function<double(const SimSample&)>& value,
                 bool logY) {
    double tMax = 1, yMax = 1;
    for (const SimResult& r : results)
        for (const SimSample& s : r.samples) {
            tMax = std::max(tMax, s.time);
            yMax = std::max(yMax, value(s));
        }
    const bool days = tMax >= 2 * 86400;
    const double unit = days ? 86400 : 3600;
    Axis x{0, tMax / unit, false};
    // The top is rounded up to a labelled line: 2500000 coins give 1e7 on the log axis, level 34
    // gives 35 on the linear one.
    Axis y = logY ? Axis{1, std::pow(10, std::ceil(std::log10(yMax))), true} : Axis{0, std::ceil(yMax / 5) * 5, false};

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Cairo's y grows downwards, so y0, the bottom edge at 630, is the larger number.
    const double x0 = kLeft, x1 = kWidth - kRight, y0 = kHeight - kBottom, y1 = kTop;

    // Grid and ticks.
    cairo_set_line_width(cr, 1);
    auto hLine = [&](double v, const std::string& label) {
        const double py = y.Map(v, y0, y1);
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, x0, py);
        cairo_line_to(cr, x1, py);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, x0 - 8, py + 5, label, 1);
    };
    if (logY) {
        // The slack keeps the top decade when pow is off by a rounding error, and is far too small
        // to let in the next one.
        for (double v = 1; v <= y.hi * 1.0001; v *= 10) hLine(v, v >= 1e3 ? fmt::format("1e{:.0f}", std::log10(v)) : fmt::format("{:.0f}", v));
    } else {
        const double stepY = y.hi <= 10 ? 1 : 5;
        for (double v = 0; v <= y.hi + 1e-9; v += stepY) hLine(v, fmt::format("{:.0f}", v));
    }
    // At most twelve intervals, in whole units: 47 hours give a step of 4, 7 days a step of 1.
    const double stepX = std::max(1.0, std::ceil(x.hi / 12));
    for (double v = 0; v <= x.hi + 1e-9; v += stepX) {
        const double px = x.Map(v, x0, x1);
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, px, y0);
        cairo_line_to(cr, px, y1);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, px, y0 + 22, fmt::format("{:.0f}", v), 0.5);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, x0, y1, x1 - x0, y0 - y1);
    cairo_stroke(cr);
    Text(cr, (x0 + x1) / 2, kHeight - 20, days ? "simulated days" : "simulated hours", 0.5);
    Text(cr, (x0 + x1) / 2, 35, title, 0.5, 20);
    cairo_save(cr);
    cairo_move_to(cr, 30, (y0 + y1) / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, 0, 0, yLabel, 0.5);
    cairo_restore(cr);

    // One line per strategy, clipped to the frame; the legend beside it.
    for (size_t k = 0; k < results.size(); ++k) {
        // Six colours go round, so a seventh line would take the first one again.
        const Rgb c = kColours[k % std::size(kColours)];
        // The save and restore limit the clip to the curve; otherwise the legend, which lies right
        // of the frame, would be clipped away.
        cairo_save(cr);
        cairo_rectangle(cr, x0, y1, x1 - x0, y0 - y1);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 2.5);
        bool first = true;
        for (const SimSample& s : results[k].samples) {
            const double px = x.Map(s.time / unit, x0, x1), py = y.Map(value(s), y0, y1);
            if (first) cairo_move_to(cr, px, py);
            else cairo_line_to(cr, px, py);
            first = false;
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        const double ly = y1 + 20 + 28 * static_cast<double>(k);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, x1 + 20, ly - 10, 24, 6);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, x1 + 52, ly, results[k].info->name, 0);
    }

    // The surface outlives the context because it is counted separately. If it could not be
    // created, the drawing calls did nothing and the write returns that error.
    cairo_destroy(cr);
    const cairo_status_t st = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    return st == CAIRO_STATUS_SUCCESS ? "" : fmt::format("cannot write {}: {}", file, cairo_status_to_string(st));
}

}  // namespace

// Returns the first error, or an empty string; if coins.png fails, level.png is not tried. Samples
// with less than one coin are drawn on the bottom line of the log axis.
std::string WritePlots(const std::string& dir, const std::vector<SimResult>& results) {
    const std::filesystem::path d(dir);
    std::string e = Plot((d / "coins.png").string(), "Coins held (log scale)", "coins", results,
                         [](const SimSample& s) { return s.coins; }, true);
    if (!e.empty()) return e;
    return Plot((d / "level.png").string(), "Best fish level", "best level (LV.)", results,
                [](const SimSample& s) { return static_cast<double>(s.bestLevel); }, false);
}
