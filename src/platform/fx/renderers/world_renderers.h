// Things drawn in the world, outside any canvas, with their node's transform:
//   SpriteRenderer  a sprite at its native size, placed by its pivot.
//   QuadRenderer    a rectangle of `size` showing its material's texture, which repeats
//                   beyond the texture's edges, so moving the offset scrolls it.
// A QuadRenderer draws its shared material, which other renderers may share too, until
// material() gives it a copy of its own.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reef {

struct Sprite;
struct Texture;

struct Material {
    std::shared_ptr<const Texture> mainTexture;
    Vec2 mainTextureOffset;             // in textures: (0.5, 0) starts half a texture across
    Vec2 mainTextureScale{1, 1};        // textures across the quad
    Color color = Color::White();
};

class SpriteRenderer final : public Component {
    REEF_COMPONENT(SpriteRenderer)
  public:
    SpriteRenderer() : Component(DrawRole::SpriteRenderer) {}
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
};

class QuadRenderer final : public Component {
    REEF_COMPONENT(QuadRenderer)
  public:
    QuadRenderer() : Component(DrawRole::QuadRenderer) {}
    // A copy shares the shared material and gets its own copy of an own material.
    QuadRenderer(const QuadRenderer& o);

    Vec2 size{100, 100};
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material, copied from the shared one on first use (a blank one
    // without a shared material). Changing it changes this renderer only.
    Material* material();
    // What is drawn: the own material when there is one, else the shared one.
    const Material* DrawnMaterial() const { return own_ ? own_.get() : sharedMaterial.get(); }

  private:
    std::shared_ptr<Material> own_;
};

}  // namespace reef
