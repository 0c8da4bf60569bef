// Button: invokes onClick when clicked while interactable. It tints its target graphic
// (this node's graphic when unset) by state: normal, hovered, pressed, disabled. A
// non-interactable button still takes the click (nothing behind it fires); a disabled
// button component takes nothing, so the click goes on to the nearest handler above.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_event.h"

namespace reef {

class Graphic;

class Button final : public Component,
                     public IDownHandler,
                     public IUpHandler,
                     public IClickHandler,
                     public IEnterHandler,
                     public IExitHandler {
    REEF_COMPONENT(Button)
  public:
    Signal<> onClick;
    Handle<Graphic> targetGraphic;  // tinted; this node's graphic when unset
    Color normalColor = Color::White();
    Color hoveredColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, enabled, active, and every canvas group above allows it.
    bool IsInteractable() const;
    // Clicks from code (the same checks as a pointer click).
    void Click();
    // The graphic that the state tint goes to.
    Graphic* Target() const;

    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnLateUpdate() override;
    void OnDisable() override;
    void DeclareRefs(RefVisitor& v) override { v(onClick, Optional(targetGraphic)); }

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace reef
