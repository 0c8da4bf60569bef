// Rect mask: clips the node's descendants to its rectangle, for drawing and for the
// pointer. The node's own graphic is not clipped by its own mask. Nested masks clip to the
// overlap. The clip is the bounding box of the rectangle's world corners (masks are meant
// for unrotated panels such as scroll viewports).
#pragma once

#include "platform/ui/ui_component.h"

namespace reef {

class RectMask final : public UiComponent {
    REEF_COMPONENT(RectMask)
  public:
    UiRole Role() const override { return UiRole::Mask; }
};

}  // namespace reef
