// A frame's drawing calls written as a draw list: a line-based text a program without the
// engine can replay with plain SDL (bench/floor does). One call per line, canvas units
// (1080 × 1920, y up), colours as bytes:
//   font regular|bold FILE INDEX                the interface font's faces
//   tri IMAGE VARIANT N x y u v r g b a …       N vertices, three per triangle; IMAGE is the
//                                               content path of the PNG ("-": untextured),
//                                               VARIANT 0 normal, 1 grey, 2 white
//   text SIZE BOLD ITALIC X Y R G B A TEXT      a run of one line, top left at X Y
//   clip X0 Y0 X1 Y1 | unclip                   clipping pushed (intersected) and popped
#pragma once

#include <string>

#include "platform/render/render_context.h"

namespace reef {

class DrawListWriter final : public DrawRecorder {
  public:
    explicit DrawListWriter(const FontSet* fonts);
    void Triangles(const Texture* texture, TextureVariant variant,
                   std::span<const DrawVertex> vertices, std::span<const int> indices) override;
    void Text(std::string_view text, float fontSize, bool bold, bool italic, Vec2 topLeft,
              Color color) override;
    void Clip(const Rect2* rect) override;
    const std::string& Lines() const { return out_; }

  private:
    std::string out_;
};

}  // namespace reef
