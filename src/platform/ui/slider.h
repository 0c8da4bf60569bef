// Slider: a value between a minimum and a maximum, shown by a fill rectangle (and an
// optional handle) and set by pressing or dragging along it.
//
// The fill rectangle's anchors follow the value (its right edge at the value, for left to
// right); when the fill carries a Filled image its fill amount follows instead. The
// pointer is measured against the fill's parent (the fill area), or the slider's own
// rectangle without a fill.
#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"
#include "platform/ui/pointer_event.h"

namespace reef {

class RectLayout;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component, public IDownHandler, public IDragHandler {
    REEF_COMPONENT(Slider)
  public:
    Signal<float> onValueChanged;
    Handle<RectLayout> fillRect;
    Handle<RectLayout> handleRect;

    float Value() const { return value_; }
    // Clamps (and rounds with whole numbers); notifies when the value changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    // The value as 0…1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;

    // Puts the fill and the handle where the value says.
    void UpdateVisuals();

    void OnStart() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { FollowPointer(e.position); }
    void DeclareRefs(RefVisitor& v) override { v(onValueChanged, Optional(fillRect), Optional(handleRect)); }

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void FollowPointer(Vec2 p);

    float value_ = 0;
    float min_ = 0, max_ = 1;
    bool whole_ = false;
    bool interactable_ = true;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace reef
