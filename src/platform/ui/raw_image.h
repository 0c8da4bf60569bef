// Raw image: a whole texture drawn in the node's rectangle through a UV rectangle.
//
// The UV rectangle is in 0…1 of the texture, origin lower left; the texture repeats
// beyond it, so moving the rectangle's x scrolls the picture and narrowing it cuts the
// picture instead of squeezing it. Without a texture it draws a plain rectangle.
#pragma once

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_layout.h"

namespace reef {

struct Texture;

class RawImage final : public Graphic {
    REEF_COMPONENT(RawImage)
  public:
    GraphicKind Kind() const override { return GraphicKind::RawImage; }

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> t) { texture_ = std::move(t); }
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }

    // The pieces that cover the UV rectangle without crossing a texture edge, at most
    // kMaxTiles a side: `uv` in 0…1 of the texture, `unit` in 0…1 of the rectangle (both
    // origin lower left). Returns how many were written.
    static constexpr int kMaxTiles = 4;
    struct Tile {
        Rect uv;
        Rect unit;
    };
    static int Tiles(Rect uvRect, Tile out[kMaxTiles * kMaxTiles]);

  private:
    std::shared_ptr<const Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace reef
