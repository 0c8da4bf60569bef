// Common base of the UI components that the canvas walks look at on every node.
//
// The walks (raycasts, draw lists, layout sync) visit every UI node each frame; one
// dynamic_cast per component to this base plus a role switch is much cheaper than one
// GetComponent<T>() per role and node.
#pragma once

#include "platform/core/component.h"

namespace reef {

enum class UiRole { Rect, Graphic, Group, Mask, Canvas };

class UiComponent : public Component {
  public:
    virtual UiRole Role() const = 0;
};

}  // namespace reef
