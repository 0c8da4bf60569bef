/*
 * Starts tweens on a node and runs a timed hammer strike. RunTween builds one tween or sequence by
 * type and raises isTween, which turns away further calls until the completion callback lowers it.
 * AnimationHammer starts its move and the Strike routine together, so the two run on separate
 * clocks.
 */
#include "behaviours/preset_tween.h"

#include <algorithm>

#include "platform/core/routine.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"

namespace BrinUtils {

namespace tw = reef::tween;

void PresetTween::RunTween() {
    if (isTween) return;
    reef::Node* node = GetNode();
    reef::Graphic* graphic = node->GetComponent<reef::Graphic>();
    reef::Tween t;
    switch (type) {
        case TweenType::PunchScale:
            // The punch starts from the scale saved in OnStart, because an earlier FadeWave can
            // leave the node at another one.
            node->SetLocalScale(_scale);
            t = tw::PunchScale(node, reef::Vec3{0.1f, 0.1f, 0.1f} * power, duration, 10, 1);
            break;
        case TweenType::PunchRotate:
            t = tw::PunchRotation(node, reef::Vec3{0, 0, 30} * power, duration, 10, 1);
            break;
        case TweenType::FadeInOut: {
            if (!graphic) return;
            auto s = tw::NewSequence();
            s.Append(tw::FadeTo(graphic, std::clamp(1 - power, 0.0f, 1.0f), duration / 2))
                .Append(tw::FadeTo(graphic, 1, duration / 2));
            t = s;
            break;
        }
        case TweenType::FadeWave: {
            if (!graphic) return;
            node->SetLocalScale({0, 0, 0});
            auto s = tw::NewSequence();
            // The growth spans both fades: with power 0.5 the node reaches scale 1.5 just as the
            // alpha gets back to 0.
            s.Append(tw::FadeTo(graphic, 1, duration / 2))
                .Append(tw::FadeTo(graphic, 0, duration / 2))
                .Insert(0, tw::ScaleTo(node, 1 + power, duration));
            t = s;
            break;
        }
    }
    // Set after the switch, so a return for a missing graphic does not block later calls.
    isTween = true;
    reef::Handle<PresetTween> self(this);
    t.WithId(node).WhenCompleted([self] {
        if (PresetTween* p = self.Get()) p->isTween = false;
    });
}

void PresetTween::OnDestroy() { tw::KillTweensOf(GetNode()); }

namespace {
reef::Routine Strike(AnimationHammer* h) {
    // The move takes 0.3 s, so the strike lands 0.2 s after arrival.
    co_await reef::WaitSeconds{0.5f};
    if (reef::Node* bomb = h->bombObj.Get()) bomb->SetActive(false);
    if (reef::SpriteSequence* ani = h->ani.Get()) ani->Play();
    if (auto* ps = h->GetNode()->GetComponentInChildren<reef::ParticleSystem>()) ps->Play();
    co_await reef::WaitSeconds{1.0f};
    reef::Node::Destroy(h->GetNode());
}
}  // namespace

void AnimationHammer::Play(reef::Vec3 target) {
    moveTarget = target;
    tw::MoveTo(GetNode(), target, 0.3f);
    StartRoutine(Strike(this));
}

}  // namespace BrinUtils
