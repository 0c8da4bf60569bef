// PresetTween plays one canned tween on its node (punch of scale or rotation, a fade out
// and in, or a fading swell); AnimationHammer flies to a point, strikes and goes.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/signal.h"
#include "platform/ui/sprite_sequence.h"

namespace BrinUtils {

class PresetTween : public reef::Component {
    REEF_COMPONENT(PresetTween)
  public:
    enum class TweenType { PunchScale = 0, PunchRotate = 1, FadeInOut = 2, FadeWave = 3 };
    float duration = 0.3f;
    float power = 1;
    bool isTween = false;  // a tween of this component runs
    TweenType type = TweenType::PunchScale;

    // Plays the tween unless one is playing.
    void RunTween();
    void OnStart() override { _scale = GetNode()->LocalScale(); }
    void OnDestroy() override;

  private:
    reef::Vec3 _scale{1, 1, 1};
};

class AnimationHammer : public reef::Component {
    REEF_COMPONENT(AnimationHammer)
  public:
    reef::Vec3 moveTarget;
    reef::Handle<reef::Node> bombObj;  // hidden at the strike
    reef::Handle<reef::SpriteSequence> ani;  // the strike's flip-book, played at the strike

    // Moves to `target` in 0.3 s; 0.5 s after starting, hides bombObj, plays `ani` and the
    // first particle system below the node; a second later the node is destroyed.
    void Play(reef::Vec3 target);
    void DeclareRefs(reef::RefVisitor& v) override { v(bombObj, ani); }
};

}  // namespace BrinUtils
