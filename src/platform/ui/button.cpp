/*
 * Gates clicks and turns the pointer flags into a tint that is worked out anew in each late
 * update, so a change of interactability needs no notification.
 */
#include "platform/ui/button.h"

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace reef {

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::InteractableInHierarchy(GetNode());
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    // This node's graphic; asked every frame by the tint, so without a type lookup.
    return static_cast<Graphic*>(UiComponent::FirstOn(GetNode(), UiRole::Graphic));
}

void Button::OnLateUpdate() {
    Graphic* g = Target();
    if (!g) return;
    // The first match wins: a pressed button is usually hovered too and shows pressedColor.
    Color c = !IsInteractable() ? disabledColor
              : pressed_        ? pressedColor
              : hovered_        ? hoveredColor
                                : normalColor;
    g->SetTint(c);
}

void Button::OnDisable() {
    // Without this reset, a button disabled mid-press would still count as pressed when enabled
    // again.
    pressed_ = hovered_ = false;
    if (Graphic* g = Target()) g->SetTint(normalColor);
}

}  // namespace reef
