// Pointer input from the window backend, the automation runner and tests. Positions are in
// canvas units (y up, origin lower left). The events are queued and delivered in the next
// frame's input step, in order.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/pointer_event.h"

namespace reef {

class PointerInput {
  public:
    static void Press(Vec2 position);               // button or finger down
    static void Move(Vec2 position);                // pointer moved (held or not)
    static void Release(Vec2 position);             // button or finger up
    static void Scroll(Vec2 position, Vec2 delta);  // wheel
    static void Leave();                            // pointer left the window: hover ends
    static void MiddlePress();                      // the middle (wheel) button went down
    // Pointer state as of the last input step.
    static const PointerEvent& State();
    static bool IsHeld() { return State().isPressed; }
    static Vec2 Position() { return State().position; }
    // Wheel movement and a middle-button press of the last input step.
    static Vec2 WheelThisFrame();
    static bool MiddlePressedThisFrame();
    // True when a graphic that accepts the pointer lies under it.
    static bool IsOverUi() { return State().current.IsAlive(); }
};

}  // namespace reef
