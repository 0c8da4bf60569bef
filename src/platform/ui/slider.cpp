/*
 * Keeps one number within a range and mirrors it in the anchors or fill amount of other
 * rectangles. A pointer press or drag becomes a fraction of the fill area and then a value; this
 * path and the value and range setters end in Set, which clamps, stores, redraws and then
 * notifies. Interactability is checked only on the pointer path, so code can still set a slider
 * that refuses input.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

namespace reef {

float Slider::Clamp(float v) const {
    // A NaN would pass through std::clamp and, being unequal to itself, make Set see a change on
    // each call.
    if (std::isnan(v)) v = min_;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::rint(v) : v;  // halves to even
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    bool changed = c != value_;
    value_ = c;
    // Runs even for an unchanged value, because the range may have moved: 5 sits at 0.5 in 0 to 10
    // but at 0.25 in 0 to 20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

bool Slider::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::InteractableInHierarchy(GetNode());
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reverse =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const bool vertical =
        direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    if (RectLayout* fill = fillRect.Get()) {
        Image* img = fill->GetNode()->GetComponent<Image>();
        if (img && img->Type() == ImageType::Filled) {
            img->SetFillAmount(t);
            fill->SetAnchors({0, 0}, {1, 1});
        } else {
            Vec2 lo{0, 0}, hi{1, 1};
            // Picks the single edge that moves; the other three stay on the parent's borders. For
            // right to left at t = 0.3, lo.x becomes 0.7 and the fill covers 0.7 to 1.
            float& a = vertical ? (reverse ? lo.y : hi.y) : (reverse ? lo.x : hi.x);
            a = reverse ? 1 - t : t;
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectLayout* handle = handleRect.Get()) {
        float at = reverse ? 1 - t : t;
        if (vertical)
            handle->SetAnchors({0, at}, {1, at});
        else
            handle->SetAnchors({at, 0}, {at, 1});
    }
}

void Slider::FollowPointer(Vec2 p) {
    if (!IsInteractable()) return;
    const RectLayout* area = nullptr;
    if (RectLayout* fill = fillRect.Get()) area = RectLayout::Of(fill->GetNode()->Parent());
    if (!area) area = RectLayout::Of(GetNode());
    if (!area) return;
    Rect r = area->LocalRect();
    Vec2 local = area->WorldToLocal(p);
    const bool vertical =
        direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    // In an area with x = -50 and width 200, a local x of 100 gives 0.75, or 0.25 once flipped for
    // right to left.
    float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace reef
