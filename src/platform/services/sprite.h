// A sprite: a rectangle of a shared texture with a pivot and nine-slice borders.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/services/texture.h"

namespace reef {

// A rectangle of texture pixels, origin top left, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Nine-slice borders in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};  // 0…1 of the rect, origin lower left
    SpriteBorder border;     // a sprite with a border can be drawn as a sliced panel
    Vec2 nativeSize;         // rect size in canvas units (1 pixel = 1 unit)
};

}  // namespace reef
