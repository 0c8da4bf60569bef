// Collects sprites drawn with Cairo, packs them into one image and writes the atlas
// (PNG + JSON index in the content format).
#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace artgen {

// Draws into a context whose origin is the sprite's top-left corner, w × h pixels, y down.
using DrawFn = std::function<void(cairo_t*, int w, int h)>;

struct SpriteDef {
    std::string name;
    int w = 0, h = 0;
    std::array<double, 2> pivot = {0.5, 0.5};  // 0…1, origin lower left
    std::array<int, 4> border = {0, 0, 0, 0};  // nine-slice: left, bottom, right, top
};

class Atlas {
  public:
    // Draws a sprite now into its own surface.
    void Add(const SpriteDef& def, const DrawFn& draw);
    // Packs every sprite (shelf packing, 2 px padding) and writes dir/stem.png + stem.json.
    bool Write(const std::string& dir, const std::string& stem) const;
    size_t Count() const { return sprites_.size(); }

  private:
    struct Entry {
        SpriteDef def;
        std::shared_ptr<cairo_surface_t> surface;
        int x = 0, y = 0;
    };
    std::vector<Entry> sprites_;
};

// A fresh ARGB surface of the given size, destroyed with its last reference.
std::shared_ptr<cairo_surface_t> NewSurface(int w, int h);

// Draws straight into a standalone PNG of the given size.
bool WritePng(const std::string& path, int w, int h, const DrawFn& draw);

}  // namespace artgen
