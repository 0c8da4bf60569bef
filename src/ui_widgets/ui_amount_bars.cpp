/*
 * Turns amounts written by an owner into fills, widths, colours and positions on UI nodes. The
 * count bar acts inside its setters, while the two layered bars keep a target (`progress`) beside
 * a trailing amount (`_progress`) and close the gap in OnUpdate. The scrolling bar needs its full
 * UV width recorded before any fill is applied, so both entry points go through Init. Image,
 * switch and slider handles are checked before use, so an unset one just leaves its part undrawn.
 */
#include "ui_widgets/ui_amount_bars.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/slider.h"
#include "ui_widgets/ui_switch_child.h"

using reef::Color;

namespace {
// Limiting t makes a long frame land on b instead of passing it: speed 2 with a 0.6 s frame gives
// 1.2, used as 1.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

// ---- UIAmountBar

void UIAmountBar::maxCount(int value) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // the bounds are crossed.
    value = std::clamp(value, 0, std::max(maxCountLimit, 0));
    if (value == _maxCount) return;
    _maxCount = value;
    UpdateMaxCountChange(value);
}

void UIAmountBar::curCount(int value) {
    value = std::clamp(value, 0, std::max(_maxCount, 0));
    if (value == _curCount) return;
    _curCount = value;
    UpdateCurCountChange(value);
}

void UIAmountBar::UpdateMaxCountChange(int count) {
    if (UISwitchChild* s = amountSwitchChild.Get()) s->index(count);
    // With the default widths, 3 slots give 100 + 40 × 3 = 220.
    if (reef::RectLayout* r = reef::RectLayout::Of(GetNode()))
        r->SetWidth(minWidth + offsetWidth * static_cast<float>(count));
}

void UIAmountBar::UpdateCurCountChange(int count) {
    if (UISwitchChild* s = indexSwitchChild.Get()) s->index(count);
}

reef::Vec3 UIAmountBar::GetChildPosition(int index) const {
    const UISwitchChild* s = amountSwitchChild.Get();
    return s ? s->GetChildPosition(index) : reef::Vec3{};
}

// ---- UIAmountLerpBar

void UIAmountLerpBar::ForceSetProgress(float value) {
    // Making both amounts equal leaves no gap, so the next OnUpdate has nothing to animate.
    progress = _progress = value;
    if (reef::Image* a = mColorBar1.Get()) a->SetFillAmount(value);
    if (reef::Image* b = mColorBar2.Get()) b->SetFillAmount(value);
}

void UIAmountLerpBar::OnCreate() {
    if (!startFillAnimate) ForceSetProgress(1);
}

void UIAmountLerpBar::OnUpdate() {
    // Moves by a share of the remaining gap, so the trail slows as it closes: from 1 towards 0.5,
    // a 0.1 s frame at speed 2 gives 0.9.
    _progress = Lerp(_progress, progress, lerpSpeed * reef::Time::DeltaTime());
    reef::Image* bar1 = mColorBar1.Get();
    reef::Image* bar2 = mColorBar2.Get();
    const bool rising = _progress < progress;
    // Bar 1 takes the larger amount and bar 2 the smaller, so the coloured gap is the change.
    // After a drop from 0.9 to 0.5, bar 2 falls to 0.5 at once while bar 1 shrinks behind it in
    // damageColor.
    if (bar1) {
        bar1->SetColor(rising ? healColor : damageColor);
        bar1->SetFillAmount(rising ? progress : _progress);
    }
    if (bar2) bar2->SetFillAmount(rising ? _progress : progress);
}

// ---- UIProgressAmount

void UIProgressAmount::OnStart() {
    if (reef::Image* top = imageTop.Get()) top->SetColor(colorHeal);
    // Starts with no gap, so the first amount appears without animation.
    _progress = progress;
    ApplyBar();
}

void UIProgressAmount::ApplyBar() {
    reef::Image* bottom = imageBottom.Get();
    reef::Image* top = imageTop.Get();
    const bool rising = progress >= _progress;
    if (bottom) {
        bottom->SetFillAmount(rising ? progress : _progress);
        bottom->SetColor(rising ? colorIncrease : colorReduce);
    }
    if (top) top->SetFillAmount(rising ? _progress : progress);
}

void UIProgressAmount::OnUpdate() {
    const float dt = reef::Time::DeltaTime();
    // Easing by a share of the gap only creeps towards the target; the snap within 0.01 finishes
    // it.
    if (std::fabs(progress - _progress) < 0.01f)
        _progress = progress;
    else
        _progress = Lerp(_progress, progress, 2 * dt);
    ApplyBar();
    reef::Image* bg = imageBg.Get();
    // Tests the target, not the shown amount, so the pulse starts before the bar has finished
    // falling.
    if (progress <= dangerRange) {
        _dangerFadeTime += 2 * dt;
        // Triangle wave from 0 to 1 and back, twice a second as the clock runs at 2 per second. A
        // clock of 1.75 gives a = 0.75 and t = 0.5.
        const float a = std::fmod(_dangerFadeTime, 1.0f);
        const float t = 2 * (a <= 0.5f ? a : 1 - a);
        if (bg) bg->SetColor(LerpUnclamped(colorBg, colorDanger, t));
    } else if (bg) {
        bg->SetColor(LerpUnclamped(bg->GetColor(), colorBg, 10 * dt));
    }
}

// ---- UIAnimateBar

void UIAnimateBar::Init() {
    if (m_isInit) return;
    // Set before FillAmount, which calls Init again; otherwise the two would recurse without end.
    m_isInit = true;
    if (reef::RawImage* raw = m_barUI.Get()) m_initUvRectWidth = raw->UvRect().width;
    FillAmount(m_fillAmount);
}

void UIAnimateBar::FillAmount(float value) {
    Init();
    m_fillAmount = std::clamp(value, 0.0f, 1.0f);
    reef::RawImage* raw = m_barUI.Get();
    if (!raw) return;
    reef::Node* n = raw->GetNode();
    reef::Vec3 s = n->LocalScale();
    n->SetLocalScale({m_fillAmount, s.y, s.z});
    reef::Rect uv = raw->UvRect();
    // Cuts from the recorded full width, not the current one, so repeated calls do not compound.
    uv.width = m_initUvRectWidth * m_fillAmount;
    raw->SetUvRect(uv);
}

void UIAnimateBar::OnUpdate() {
    reef::RawImage* raw = m_barUI.Get();
    if (!raw) return;
    reef::Rect uv = raw->UvRect();
    uv.x -= m_speed;
    raw->SetUvRect(uv);
}

// ---- UISliderPin

void UISliderPin::OnUpdate() {
    const reef::Slider* s = slider.Get();
    if (!s) return;
    const reef::RectLayout* fill = s->fillRect.Get();
    if (!fill) return;
    // The end is found by adding half the size to the fill's position, which needs the pivot at
    // the fill's centre: at x 200 and 80 wide, the ends are 240 and 160. Only the slider's axis is
    // written.
    const reef::Vec3 at = fill->GetNode()->Position();
    const reef::Vec2 size = fill->Size();
    reef::Node* self = GetNode();
    reef::Vec3 p = self->Position();
    switch (s->Direction()) {
        case reef::SliderDirection::LeftToRight:
            p.x = at.x + 0.5f * size.x;
            break;
        case reef::SliderDirection::RightToLeft:
            p.x = at.x - 0.5f * size.x;
            break;
        case reef::SliderDirection::BottomToTop:
            p.y = at.y + 0.5f * size.y;
            break;
        case reef::SliderDirection::TopToBottom:
            p.y = at.y - 0.5f * size.y;
            break;
    }
    self->SetPosition(p);
}
