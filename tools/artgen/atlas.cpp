/*
 * Renders sprites to separate surfaces, then packs them into one sheet with a JSON index. Add runs
 * the draw callback at once and keeps the pixels, so a callback need not outlive the call. Write
 * works on a copy of the entries, which leaves the collected sprites unchanged. WritePng bypasses
 * the packing for single pictures.
 */
#include "atlas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace artgen {

std::shared_ptr<cairo_surface_t> NewSurface(int w, int h) {
    return std::shared_ptr<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h),
                                            cairo_surface_destroy);
}

void Atlas::Add(const SpriteDef& def, const DrawFn& draw) {
    Entry e{def, NewSurface(def.w, def.h)};
    cairo_t* cr = cairo_create(e.surface.get());
    draw(cr, def.w, def.h);
    cairo_destroy(cr);
    cairo_surface_flush(e.surface.get());
    sprites_.push_back(std::move(e));
}

bool Atlas::Write(const std::string& dir, const std::string& stem) const {
    constexpr int kPad = 2;
    // Shelf packing, tallest first, into the narrowest power-of-two width that keeps
    // the sheet roughly square.
    std::vector<size_t> order(sprites_.size());
    long area = 0;
    int widest = 1;
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        area += long(sprites_[i].def.w + kPad) * (sprites_[i].def.h + kPad);
        widest = std::max(widest, sprites_[i].def.w + kPad);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites_[a].def.h > sprites_[b].def.h; });
    // Ten 62 × 62 sprites take 64 × 64 each with padding, 40960 in total, so the width doubles
    // from 64 to 256; four fit on a shelf and three shelves make the sheet 192 high.
    int width = 64;
    while (width < widest || long(width) * width < area) width *= 2;
    // The copies share their pixel surfaces through shared_ptr; only the positions are new.
    std::vector<Entry> placed = sprites_;
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        Entry& e = placed[i];
        // The width is at least that of the widest padded sprite, so a sprite moved to a new shelf
        // fits there.
        if (x + e.def.w + kPad > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        e.x = x;
        e.y = y;
        x += e.def.w + kPad;
        shelf = std::max(shelf, e.def.h + kPad);
    }
    const int height = y + shelf;

    // With no sprites the height is 0, hence the minimum of one row.
    auto sheet = NewSurface(width, std::max(height, 1));
    cairo_t* cr = cairo_create(sheet.get());
    nlohmann::ordered_json index;
    index["image"] = stem + ".png";
    index["sprites"] = nlohmann::ordered_json::array();
    // placed keeps the order of the Add calls, so the index does too, whatever the packing order
    // was.
    for (const Entry& e : placed) {
        cairo_set_source_surface(cr, e.surface.get(), e.x, e.y);
        cairo_rectangle(cr, e.x, e.y, e.def.w, e.def.h);
        cairo_fill(cr);
        nlohmann::ordered_json s;
        s["name"] = e.def.name;
        s["x"] = e.x;
        s["y"] = e.y;
        s["w"] = e.def.w;
        s["h"] = e.def.h;
        s["pivot"] = e.def.pivot;
        s["border"] = e.def.border;
        index["sprites"].push_back(s);
    }
    cairo_destroy(cr);
    const std::string png = dir + "/" + stem + ".png";
    if (cairo_surface_write_to_png(sheet.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    std::ofstream out(dir + "/" + stem + ".json");
    out << index.dump(1) << "\n";
    return static_cast<bool>(out);
}

bool WritePng(const std::string& path, int w, int h, const DrawFn& draw) {
    auto s = NewSurface(w, h);
    cairo_t* cr = cairo_create(s.get());
    draw(cr, w, h);
    cairo_destroy(cr);
    return cairo_surface_write_to_png(s.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace artgen
