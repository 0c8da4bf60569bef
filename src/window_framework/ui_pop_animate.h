// The open and close animation of a window.
//
// Sits on a window's root node: fades the whole window through the node's canvas group,
// scales, turns or slides the inner panel `content`, fades in an optional dimming
// backdrop, and when the window has gone hides or destroys the node. Every tween it starts
// is tagged with this node, so it dies with the node.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace reef {
class Image;
class CanvasGroup;
class Node;
}  // namespace reef

class UIPopAnimate : public reef::Component {
    REEF_COMPONENT(UIPopAnimate)
  public:
    // Motion of `content`; any value outside SCALE…MOVE_LEFT behaves as NONE.
    enum ANIMATE_STATE : int32_t {
        NONE = 0,
        FADE = 1,
        SCALE = 2,     // from/to scale 1 - v
        SPREAD = 3,    // from/to scale 1 + 5v
        ROTATE_X = 4,  // from/to the angle (v - 0.5) * 360 about x
        ROTATE_Y = 5,
        ROTATE_Z = 6,
        MOVE_UP = 7,  // enters from v screen heights below, leaves upwards
        MOVE_DOWN = 8,
        MOVE_RIGHT = 9,  // enters from v screen widths to the left, leaves to the right
        MOVE_LEFT = 10,
    };

    reef::Handle<reef::Image> darkImage;  // optional dimming backdrop
    reef::Handle<reef::Node> content;     // the panel that moves; required
    bool isAutoStartAnimate = true;       // play the in-animation at creation
    ANIMATE_STATE animatePopIn = SCALE;
    reef::Ease easePopIn = reef::Ease::InOutBack;
    float speedPopIn = 0.5f;       // seconds, all tweens of the in-animation
    float easeValuePopIn = 0.3f;   // amount v of the in-motion
    bool isAutoEndAnimate = true;  // play the out-animation by itself afterwards
    ANIMATE_STATE animatePopOut = SCALE;
    reef::Ease easePopOut = reef::Ease::InOutBack;
    float speedPopOut = 0.5f;
    float easeValuePopOut = 0.3f;
    float delayStartTime = 0;       // wait before the automatic start
    float delayEndTime = 0.5f;      // wait between in-animation and automatic out-animation
    bool isFadeOutDestroy = true;   // destroy the node after the out-animation
    bool isFadeOutDisable = false;  // hide it instead (wins over destroy)

    // Stores `action` (when given) as the in-animation's completion step, then plays it.
    void PopStart(std::function<void()> action);
    // Plays the out-animation; the stored completion step stays. From then until the window
    // is shown again its buttons ignore presses (the canvas group is not interactable).
    void PopEnd();
    // Stores `action` (also an empty one) as the out-animation's completion step, then plays.
    void PopEnd(std::function<void()> action);
    // Called when the window is opened again: a close under way (its tweens, the automatic
    // out-animation, the delayed destroy) is dropped and the window stands shown at rest,
    // so a later PopStart starts from its resting place.
    void CancelClose();

    void OnCreate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(reef::Optional(darkImage), content, canvasGroup); }

    // Rotation angle in degrees for the amount v of a ROTATE motion.
    static float RotateAngle(float v) { return (v - 0.5f) * 360.0f; }

  private:
    void OnPlayAnimationIn();
    void OnPlayAnimationOut();
    void OnInMotionDone();
    void OnOutMotionDone();
    // A call of one of the steps above that does nothing once this component is gone.
    std::function<void()> Later(void (UIPopAnimate::*step)());
    // Whether the window's buttons take presses (the canvas group's interactable flag).
    void SetPressable(bool on);
    // Stops the tweens of the animation running now, without their completion steps.
    void StopAnimation();
    // Where the panel rests: where it stood before a move motion took it away.
    reef::Vec3 RestPosition() const;

    reef::Handle<reef::CanvasGroup> canvasGroup;
    std::function<void()> callbackAction;  // run after the out-animation
    std::function<void()> InCallBack;      // run after the in-animation

    reef::Tween fadeTween_, darkTween_, motionTween_;  // the animation running now
    float darkAlpha_ = -1;        // the backdrop's own alpha, read before its first fade
    bool closing_ = false;        // the out-animation has started and not been undone
    bool moved_ = false;          // a move motion has taken the panel off its rest
    reef::Vec3 restPosition_{};   // the panel's resting place while moved_
};
