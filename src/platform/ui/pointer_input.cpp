/*
 * Forwards static input calls to the current engine's UI system, which queues the events and holds
 * the pointer state that the read calls return.
 */
#include "platform/ui/pointer_input.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace reef {
namespace {
// Looked up on each call and not cached, so a call reaches whichever engine is current at that
// moment.
UiSystem& System() { return Engine::Current().Service<UiSystem>(); }
}  // namespace

void PointerInput::Press(Vec2 p) { System().QueuePress(p); }
void PointerInput::Move(Vec2 p) { System().QueueMove(p); }
void PointerInput::Release(Vec2 p) { System().QueueRelease(p); }
void PointerInput::Scroll(Vec2 p, Vec2 d) { System().QueueScroll(p, d); }
void PointerInput::Leave() { System().QueueLeave(); }
void PointerInput::MiddlePress() { System().QueueMiddlePress(); }
Vec2 PointerInput::WheelThisFrame() { return System().WheelThisFrame(); }
bool PointerInput::MiddlePressedThisFrame() { return System().MiddlePressedThisFrame(); }
const PointerEvent& PointerInput::State() { return System().Pointer(); }

}  // namespace reef
