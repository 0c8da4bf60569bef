// Common base of the UI components that the canvas walks look at on every node.
//
// The walks (raycasts, draw lists, layout sync) visit every UI node each frame; the draw
// role byte (DrawRole::Ui) plus a role switch is much cheaper than one GetComponent<T>()
// per role and node.
#pragma once

#include "platform/core/component.h"

namespace reef {

enum class UiRole { Rect, Graphic, Group, Mask, Canvas };

class UiComponent : public Component {
  public:
    UiComponent() : Component(DrawRole::Ui) {}
    virtual UiRole Role() const = 0;
    // The component as a UI component, or null; no type lookup.
    static const UiComponent* Of(const Component* c) {
        return c && c->GetDrawRole() == DrawRole::Ui ? static_cast<const UiComponent*>(c) : nullptr;
    }
    static UiComponent* Of(Component* c) {
        return c && c->GetDrawRole() == DrawRole::Ui ? static_cast<UiComponent*>(c) : nullptr;
    }
};

}  // namespace reef
