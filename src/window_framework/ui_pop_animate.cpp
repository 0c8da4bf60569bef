#include "window_framework/ui_pop_animate.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/app_services.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace {

constexpr float kDestroyDelay = 0.1f;  // a closed window goes this long after its animation

// Normalises any stored value outside the moving motions to NONE.
UIPopAnimate::ANIMATE_STATE Motion(UIPopAnimate::ANIMATE_STATE s) {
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

// Offset of a MOVE motion's far end from its near end, in screen pixels.
reef::Vec3 MoveOffset(UIPopAnimate::ANIMATE_STATE s, float v) {
    const float h = static_cast<float>(reef::AppServices::ScreenHeight());
    const float w = static_cast<float>(reef::AppServices::ScreenWidth());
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

}  // namespace

std::function<void()> UIPopAnimate::Later(void (UIPopAnimate::*step)()) {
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
    group->SetAlpha(0);
    ScheduleCall("OnPlayAnimationIn", delayStartTime, Later(&UIPopAnimate::OnPlayAnimationIn));
}

void UIPopAnimate::PopStart(std::function<void()> action) {
    if (action) InCallBack = std::move(action);
    OnPlayAnimationIn();
}

void UIPopAnimate::PopEnd() { OnPlayAnimationOut(); }

void UIPopAnimate::PopEnd(std::function<void()> action) {
    callbackAction = std::move(action);
    OnPlayAnimationOut();
}

void UIPopAnimate::OnPlayAnimationIn() {
    using namespace reef;
    const float d = speedPopIn, v = easeValuePopIn;
    Node* self = GetNode();
    if (Image* dark = darkImage.Get()) {
        Color c = dark->GetColor();
        const float alpha = c.a;
        c.a = 0;
        dark->SetColor(c);
        tween::FadeTo(dark, alpha, d).WithId(self);
    }
    Tween fade;
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        fade = tween::FadeTo(group, 1, d).WithId(self);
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
            const Vec3 rest = panel->LocalPosition();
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
    motion.WithEase(easePopIn).WithId(self).WhenCompleted(Later(&UIPopAnimate::OnInMotionDone));
}

void UIPopAnimate::OnInMotionDone() {
    if (InCallBack) InCallBack();
    if (isAutoEndAnimate)
        ScheduleCall("OnPlayAnimationOut", delayEndTime, Later(&UIPopAnimate::OnPlayAnimationOut));
}

void UIPopAnimate::OnPlayAnimationOut() {
    using namespace reef;
    const float d = speedPopOut, v = easeValuePopOut;
    Node* self = GetNode();
    Tween fade;
    if (CanvasGroup* group = canvasGroup.Get()) fade = tween::FadeTo(group, 0, d).WithId(self);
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
    motion.WithId(self).WhenCompleted(Later(&UIPopAnimate::OnOutMotionDone));
}

void UIPopAnimate::OnOutMotionDone() {
    reef::Node* self = GetNode();
    if (isFadeOutDisable) {
        self->SetActive(false);
        if (callbackAction) callbackAction();
    } else if (isFadeOutDestroy) {
        auto done = std::move(callbackAction);
        callbackAction = nullptr;
        if (done) done();
        ScheduleCall("DestroyAfterClose", kDestroyDelay, [self] { reef::Node::Destroy(self); });
    }
}
