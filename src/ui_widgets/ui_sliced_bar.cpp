/*
 * Draws a fill amount by resizing a sliced image. OnStart must record the full width and left edge
 * first; until then Apply returns without drawing, and afterwards OnLateUpdate calls it when the
 * amount changes.
 */
#include "ui_widgets/ui_sliced_bar.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"

void UISlicedBar::OnCreate() {
    if (!image) image = GetComponent<reef::Image>();
}

void UISlicedBar::OnStart() {
    auto* rect = reef::RectLayout::Of(GetNode());
    if (!rect) return;
    fullWidth_ = rect->Size().x;
    left_ = rect->AnchoredPosition().x - fullWidth_ * rect->Pivot().x;
    if (reef::Image* img = image.Get()) img->SetType(reef::ImageType::Sliced);
}

void UISlicedBar::OnLateUpdate() {
    if (reef::Image* img = image.Get())
        if (img->FillAmount() != shown_) Apply(img->FillAmount());
}

void UISlicedBar::Apply(float amount) {
    auto* rect = reef::RectLayout::Of(GetNode());
    reef::Image* img = image.Get();
    if (!rect || !img || fullWidth_ <= 0) return;
    shown_ = amount;
    const float width = fullWidth_ * amount;
    rect->SetWidth(width);
    // Moving the pivot point keeps the left edge still: width 200, pivot 0.5 and left edge -100 at
    // a quarter give width 50 and x -75.
    rect->SetAnchoredPosition({left_ + width * rect->Pivot().x, rect->AnchoredPosition().y});
    img->SetEnabled(amount > 0);
}
