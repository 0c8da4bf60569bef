/*
 * Gives a quad renderer a private material on demand, and clones that material when the renderer
 * is copied so the two stay independent.
 */
#include "platform/fx/renderers/world_renderers.h"

namespace reef {

QuadRenderer::QuadRenderer(const QuadRenderer& o)
    : Component(o),
      size(o.size),
      sharedMaterial(o.sharedMaterial),
      own_(o.own_ ? std::make_shared<Material>(*o.own_) : nullptr) {}

Material* QuadRenderer::material() {
    if (!own_) own_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    return own_.get();
}

}  // namespace reef
