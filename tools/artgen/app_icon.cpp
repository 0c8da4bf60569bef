/*
 * Draws the application tile separately for each entry of the size table, with insets, corner
 * radius and rim as fractions of the edge, then stores the PNGs in the icon theme's folder layout.
 * A failure at one size is remembered while the others are still written.
 */
#include "app_icon.h"

#include <cairo.h>

#include <filesystem>

#include "fish_sprites.h"
#include "paint.h"

namespace artgen {

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};  // 192, 512: the web app too
constexpr int kIconLevel = 9;  // a mid-level fish: colourful, still readable at 16 px

bool WriteIcon(const std::string& file, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const double s = size;
    const double margin = s * 0.04;
    const double side = s - 2 * margin;
    RoundRectPath(cr, margin, margin, side, side, side * 0.22);
    FillVertical(cr, Hex(0x6fd6ff), Hex(0x1763b8), margin, margin + side);
    if (size >= 32) Outline(cr, Hex(0x0c3d7a), s * 0.025);
    // FillVertical keeps its path; below 32 px no Outline clears it, so it would leak into the
    // fish drawing.
    cairo_new_path(cr);
    const double inset = margin + side * 0.1;
    DrawFishInBox(cr, kIconLevel, Box{inset, inset, s - 2 * inset, s - 2 * inset}, false, false);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

bool WriteAppIcons(const std::string& dir, const std::string& name) {
    namespace fs = std::filesystem;
    bool ok = true;
    for (int size : kSizes) {
        const std::string px = std::to_string(size);
        const fs::path folder = fs::path(dir) / "hicolor" / (px + "x" + px) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        // WriteIcon stands left of && so it runs even after an earlier failure.
        ok = WriteIcon((folder / (name + ".png")).string(), size) && ok;
    }
    return ok;
}

}  // namespace artgen
