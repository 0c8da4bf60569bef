// Common base of the UI components that the canvas walks look at on every node.
//
// The walks (raycasts, draw lists, layout sync) visit every UI node each frame; the draw
// role byte (DrawRole::Ui) plus a role switch is much cheaper than one GetComponent<T>()
// per role and node.
#pragma once

#include "platform/core/component.h"
#include "platform/core/node.h"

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
    // The first UI component of `role` on `node` not being removed, or null: what
    // GetComponent<RectLayout/Graphic/CanvasGroup>() finds, without a type lookup per component.
    static UiComponent* FirstOn(const Node* node, UiRole role) {
        if (!node) return nullptr;
        for (int i = 0, n = node->ComponentCount(); i < n; ++i) {
            UiComponent* u = Of(node->ComponentAt(i));
            if (u && u->Role() == role && !u->IsPendingDestroy()) return u;
        }
        return nullptr;
    }
};

}  // namespace reef
