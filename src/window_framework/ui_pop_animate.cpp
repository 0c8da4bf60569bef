#include "window_framework/ui_pop_animate.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/app_services.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace {

constexpr float kDestroyDelay = 0.1f;  // a closed window goes this long after its animation

// Normalises any stored value outside the moving motions to NONE.
UIPopAnimate::ANIMATE_STATE Motion(UIPopAnimate::ANIMATE_STATE s) {
    // Relies on the motions lying in one unbroken range from SCALE to MOVE_LEFT; the switches
    // below handle NONE in their default branch.
    return s >= UIPopAnimate::SCALE && s <= UIPopAnimate::MOVE_LEFT ? s : UIPopAnimate::NONE;
}

// The rotation of a ROTATE motion: angle a about the motion's axis.
reef::Vec3 RotateEuler(UIPopAnimate::ANIMATE_STATE s, float v) {
    const float a = UIPopAnimate::RotateAngle(v);
    switch (s) {
        case UIPopAnimate::ROTATE_X:
            return {a, 0, 0};
        case UIPopAnimate::ROTATE_Y:
            return {0, a, 0};
        default:
            return {0, 0, a};
    }
}

// Offset of a MOVE motion's far end from its near end, in canvas units (a screen is the
// whole canvas whatever the window's pixel size).
reef::Vec3 MoveOffset(UIPopAnimate::ANIMATE_STATE s, float v) {
    const float h = reef::kCanvasSize.y;
    const float w = reef::kCanvasSize.x;
    switch (s) {
        case UIPopAnimate::MOVE_UP:
            return {0, v * h, 0};
        case UIPopAnimate::MOVE_DOWN:
            return {0, -v * h, 0};
        case UIPopAnimate::MOVE_RIGHT:
            return {v * w, 0, 0};
        default:
            return {-v * w, 0, 0};
    }
}

bool IsVertical(UIPopAnimate::ANIMATE_STATE s) {
    return s == UIPopAnimate::MOVE_UP || s == UIPopAnimate::MOVE_DOWN;
}

bool IsMove(UIPopAnimate::ANIMATE_STATE s) {
    return s >= UIPopAnimate::MOVE_UP && s <= UIPopAnimate::MOVE_LEFT;
}

}  // namespace

std::function<void()> UIPopAnimate::Later(void (UIPopAnimate::*step)()) {
    // A handle rather than this, because a tween or delayed call may fire after the component is
    // gone; the step is then dropped.
    reef::Handle<UIPopAnimate> me = this;
    return [me, step] {
        if (UIPopAnimate* p = me.Get()) (p->*step)();
    };
}

void UIPopAnimate::OnCreate() {
    reef::CanvasGroup* group = GetComponent<reef::CanvasGroup>();
    if (!group) group = GetNode()->AddComponent<reef::CanvasGroup>();
    canvasGroup = group;
    if (!isAutoStartAnimate) return;
    if (delayStartTime <= 0) {
        OnPlayAnimationIn();
        return;
    }
    // Keeps the window invisible through the delay; the in-animation fades it up from 0.
    group->SetAlpha(0);
    ScheduleCall("OnPlayAnimationIn", delayStartTime, Later(&UIPopAnimate::OnPlayAnimationIn));
}

void UIPopAnimate::StopAnimation() {
    for (reef::Tween* t : {&fadeTween_, &darkTween_, &motionTween_}) {
        t->Kill();
        *t = {};
    }
}

reef::Vec3 UIPopAnimate::RestPosition() const {
    const reef::Node* panel = content.Get();
    // During a slide the panel's live position is not its resting place, so the saved one counts.
    // Otherwise the current position is taken, which follows a panel that has been placed
    // elsewhere since.
    return moved_ || !panel ? restPosition_ : panel->LocalPosition();
}

void UIPopAnimate::SetPressable(bool on) {
    if (reef::CanvasGroup* group = canvasGroup.Get()) group->SetInteractable(on);
}

void UIPopAnimate::CancelClose() {
    using namespace reef;
    CancelCall("OnPlayAnimationOut");
    CancelCall("DestroyAfterClose");
    SetPressable(true);
    if (!closing_) return;
    closing_ = false;
    StopAnimation();
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1);
    if (Image* dark = darkImage.Get(); dark && darkAlpha_ >= 0) {
        Color c = dark->GetColor();
        c.a = darkAlpha_;
        dark->SetColor(c);
    }
    if (Node* panel = content.Get()) {
        panel->SetLocalPosition(RestPosition());
        panel->SetLocalScale(Vec3::One());
        panel->SetLocalEuler({0, 0, 0});
    }
    moved_ = false;
}

void UIPopAnimate::PopStart(std::function<void()> action) {
    // An empty action keeps the callback stored earlier, so the PopStart(nullptr) of UIBase does
    // not drop it.
    if (action) InCallBack = std::move(action);
    OnPlayAnimationIn();
}

void UIPopAnimate::PopEnd() { OnPlayAnimationOut(); }

void UIPopAnimate::PopEnd(std::function<void()> action) {
    // Unlike PopStart, this replaces the stored callback even with an empty one; the overload
    // without arguments leaves it alone.
    callbackAction = std::move(action);
    OnPlayAnimationOut();
}

void UIPopAnimate::OnPlayAnimationIn() {
    using namespace reef;
    const float d = speedPopIn, v = easeValuePopIn;
    Node* self = GetNode();
    // A second start (the opener's Init after the start at creation, or an open during the
    // out-animation) replaces the animation under way rather than running beside it.
    StopAnimation();
    CancelCall("DestroyAfterClose");
    closing_ = false;
    SetPressable(true);
    if (Image* dark = darkImage.Get()) {
        Color c = dark->GetColor();
        if (darkAlpha_ < 0) darkAlpha_ = c.a;
        c.a = 0;
        dark->SetColor(c);
        darkTween_ = tween::FadeTo(dark, darkAlpha_, d).WithId(self);
    }
    Tween fade;
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        fade = fadeTween_ = tween::FadeTo(group, 1, d).WithId(self);
    }
    Node* panel = content.Get();
    if (!panel) {
        // Without a panel only the fades play; they carry the completion instead.
        Log::Warning("UIPopAnimate on {}: no content to animate", self->Path());
        if (fade)
            fade.WhenCompleted(Later(&UIPopAnimate::OnInMotionDone));
        else
            OnInMotionDone();
        return;
    }
    const ANIMATE_STATE s = Motion(animatePopIn);
    // Every motion starts from the resting place, also after a move motion left it.
    const Vec3 rest = RestPosition();
    panel->SetLocalPosition(rest);
    moved_ = false;
    Tween motion;
    switch (s) {
        case SCALE:
        case SPREAD:
            panel->SetLocalScale(Vec3::One() * (s == SCALE ? 1 - v : 1 + 5 * v));
            motion = tween::ScaleTo(panel, 1, d);
            break;
        case ROTATE_X:
        case ROTATE_Y:
        case ROTATE_Z:
            panel->SetLocalEuler(RotateEuler(s, v));
            motion = tween::RotateLocalTo(panel, {0, 0, 0}, d, RotateMode::FullAngle);
            break;
        case MOVE_UP:
        case MOVE_DOWN:
        case MOVE_RIGHT:
        case MOVE_LEFT: {
            restPosition_ = rest;
            moved_ = true;
            panel->SetLocalPosition(rest - MoveOffset(s, v));
            motion = IsVertical(s) ? tween::MoveLocalYTo(panel, rest.y, d)
                                   : tween::MoveLocalXTo(panel, rest.x, d);
            break;
        }
        default:
            panel->SetLocalScale(Vec3::One());
            motion = tween::ScaleTo(panel, 1, d);
            break;
    }
    motionTween_ = motion;
    motion.WithEase(easePopIn).WithId(self).WhenCompleted(Later(&UIPopAnimate::OnInMotionDone));
}

void UIPopAnimate::OnInMotionDone() {
    if (IsMove(Motion(animatePopIn))) moved_ = false;  // the panel is back at rest
    // InCallBack stays stored, so it runs again after later openings until PopStart replaces it.
    if (InCallBack) InCallBack();
    if (isAutoEndAnimate)
        ScheduleCall("OnPlayAnimationOut", delayEndTime, Later(&UIPopAnimate::OnPlayAnimationOut));
}

void UIPopAnimate::OnPlayAnimationOut() {
    using namespace reef;
    const float d = speedPopOut, v = easeValuePopOut;
    Node* self = GetNode();
    // A close under way carries on (the automatic close may follow a close by hand).
    if (closing_ && (fadeTween_.IsActive() || motionTween_.IsActive())) return;
    StopAnimation();
    closing_ = true;
    // A window on its way out takes no more presses: a second tap on its collect, double or
    // start button would act a second time on a window the player has already answered.
    SetPressable(false);
    Tween fade;
    if (CanvasGroup* group = canvasGroup.Get())
        fade = fadeTween_ = tween::FadeTo(group, 0, d).WithId(self);
    Node* panel = content.Get();
    if (!panel) {
        Log::Warning("UIPopAnimate on {}: no content to animate", self->Path());
        if (fade)
            fade.WhenCompleted(Later(&UIPopAnimate::OnOutMotionDone));
        else
            OnOutMotionDone();
        return;
    }
    const ANIMATE_STATE s = Motion(animatePopOut);
    Tween motion;
    switch (s) {
        case SCALE:
            motion = tween::ScaleTo(panel, 1 - v, d);
            break;
        case SPREAD:
            motion = tween::ScaleTo(panel, 1 + 5 * v, d);
            break;
        case ROTATE_X:
        case ROTATE_Y:
        case ROTATE_Z:
            motion = tween::RotateLocalTo(panel, RotateEuler(s, v), d, RotateMode::FullAngle);
            break;
        case MOVE_UP:
        case MOVE_DOWN:
        case MOVE_RIGHT:
        case MOVE_LEFT: {
            if (!moved_) restPosition_ = panel->LocalPosition();
            moved_ = true;
            const Vec3 to = panel->LocalPosition() + MoveOffset(s, v);
            motion = IsVertical(s) ? tween::MoveLocalYTo(panel, to.y, d)
                                   : tween::MoveLocalXTo(panel, to.x, d);
            break;
        }
        default:
            motion = tween::ScaleTo(panel, 1, d);
            break;
    }
    // The spreading, turning and sliding motions take the out-ease; scaling and the plain
    // fade keep the library's default.
    if (s >= SPREAD) motion.WithEase(easePopOut);
    motionTween_ = motion;
    motion.WithId(self).WhenCompleted(Later(&UIPopAnimate::OnOutMotionDone));
}

void UIPopAnimate::OnOutMotionDone() {
    reef::Node* self = GetNode();
    // Disabling takes precedence when both flags are set.
    if (isFadeOutDisable) {
        // moved_ stays set after a slide out, so the next in-animation returns the panel to
        // restPosition_.
        closing_ = false;  // hidden: the next open starts from a PopStart as usual
        self->SetActive(false);
        if (callbackAction) callbackAction();
    } else if (isFadeOutDestroy) {
        // Moved to a local first, so the member is already empty while the callback runs and
        // cannot run a second time.
        auto done = std::move(callbackAction);
        callbackAction = nullptr;
        if (done) done();
        // The name lets CancelClose and OnPlayAnimationIn call the destroy off within the delay.
        ScheduleCall("DestroyAfterClose", kDestroyDelay, [self] { reef::Node::Destroy(self); });
    }
}
