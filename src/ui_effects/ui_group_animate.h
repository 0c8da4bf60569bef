// Animating a whole group of UI nodes at once:
//   UIGroupAnimate brings the children of its node in one after another (fading, sliding
//                  from the sides, growing or rising from below) and takes them out again;
//                  each returns to the layout it had when the group was first shown.
//   UIGroupFade    fades its node in, holds it, fades it out, then reports the end.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/signal.h"
#include "platform/tween/ease.h"

namespace reef {
class Node;
class CanvasGroup;
}  // namespace reef

class UIGroupAnimate : public reef::Component {
    REEF_COMPONENT(UIGroupAnimate)
  public:
    enum AnimateType : int32_t {
        Fade = 0,                  // images or labels fade in
        MoveCenterHorizontal = 1,  // from outside, left ones from the left
        MoveCenterVertical = 2,    // from one height nearer the centre line, outwards
        Scale = 3,                 // grow to their scale
        MoveBottomToTop = 4,       // rise 400 and fade in
    };
    struct CacheState {
        reef::Vec3 localPosition;
        reef::Vec3 localRotation;  // Euler angles, degrees
        reef::Vec3 localScale;
        float alpha = 0;  // not used
    };

    std::unordered_map<std::string, CacheState> _cacheDic;  // by the child's id in decimal
    AnimateType animateType = Fade;
    bool isAutoStartAnimate = true;
    float speedPopIn = 0.5f;
    reef::Ease easePopIn = reef::Ease::OutSine;
    float easeValuePopIn = 1;  // strength of the offset, fade or shrink
    float speedPopOut = 0.5f;
    reef::Ease easePopOut = reef::Ease::OutSine;
    float easeValuePopOut = 1;
    float offsetDelayTime = 0.1f;  // between consecutive children
    float delayTime = 0;           // before the first

    // Shows the node, caches the children's layout (the first time) and brings them in.
    void PopStart();
    // Takes the children out (they stay active; nothing reports the end).
    void PopEnd();
    // Caches every child, then hides it.
    void CacheAllChildrenInfo();
    // Stores a child's layout unless it has one stored already.
    void SaveCacheData(reef::Node& child);
    CacheState GetCacheData(const reef::Node& child) const;
    void AnimateEnter(reef::Node& node, AnimateType type, reef::Ease ease, float power, float speed,
                      float delay, float offsetDelay);
    void AnimateExit(reef::Node& node, AnimateType type, reef::Ease ease, float power, float speed,
                     float delay, float offsetDelay);

    void OnStart() override;
    void OnDestroy() override { _cacheDic.clear(); }

  private:
    static std::string KeyOf(const reef::Node& child);
};

class UIGroupFade : public reef::Component {
    REEF_COMPONENT(UIGroupFade)
  public:
    float fadeIn = 0;
    float fadeWait = 2;
    float fadeOut = 0.5f;
    float _fadeIn = 0, _fadeWait = 0, _fadeOut = 0;  // time spent in each phase
    reef::Handle<reef::CanvasGroup> canvasGroup;   // this node's, at creation
    bool autoStart = false;
    reef::Signal<> onFadeOut;

    bool isFading() const { return isFading_; }
    void isFading(bool on) { isFading_ = on; }
    // New durations and clocks; alpha 1 when there is no fade-in, else 0.
    void StartFade(float fadeIn, float fadeWait, float fadeOut, bool autoStart);
    void StartFade() { isFading_ = true; }
    // Back to the start of the wait (the fade-in is not repeated).
    void Restart();
    // Skips the rest of the wait.
    void FadeOut();

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(canvasGroup, onFadeOut); }

  private:
    void SetAlpha(float a);
    bool isFading_ = false;
};
