/*
 * Brings the children of a node in and out one after another with tweens, and separately runs a
 * timed fade on a single canvas group. On the way in, each child's layout is stored under its id,
 * then the child is put into an offset, shrunken or transparent start state and tweened to its
 * stored layout or to full alpha. On the way out the tweens start from wherever the child stands.
 * The fade uses no tweens: OnUpdate advances three phase clocks in order and then signals the end.
 */
#include "ui_effects/ui_group_animate.h"

#include <algorithm>
#include <string>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"

using reef::Node;
using reef::Vec3;
namespace tween = reef::tween;

namespace {

constexpr float kRise = 400;  // MoveBottomToTop: how far below its place a child starts

reef::CanvasGroup* GroupOf(Node& n) {
    auto* g = n.GetComponent<reef::CanvasGroup>();
    return g ? g : n.AddComponent<reef::CanvasGroup>();
}

// The sideways (or up/down) start offset of a child, one rectangle width (height) long.
Vec3 Offset(const Node& node, Node& child, bool horizontal) {
    // Without a RectLayout the size is zero, so the child gets no offset and its move tween ends
    // where it began.
    const reef::RectLayout* r = reef::RectLayout::Of(&child);
    const reef::Vec2 size = r ? r->SizeDelta() : reef::Vec2{};
    // A child 80 wide at x -100 under a node at 0 gets -80, so it enters from the left and leaves
    // to the left.
    if (horizontal) return {child.Position().x < node.Position().x ? -size.x : size.x, 0, 0};
    return {0, child.Position().y < node.Position().y ? size.y : -size.y, 0};
}

}  // namespace

std::string UIGroupAnimate::KeyOf(const Node& child) {
    const reef::ObjectId id = child.Id();
    // The slot takes the high 32 bits and the generation the low ones: slot 3, generation 2 gives
    // "12884901890".
    return std::to_string(uint64_t{id.slot} << 32 | id.generation);
}

void UIGroupAnimate::OnStart() {
    if (isAutoStartAnimate) PopStart();
}

void UIGroupAnimate::PopStart() {
    Node* self = GetNode();
    self->SetActive(true);
    // Must run before AnimateEnter, which overwrites positions and scales with start values and
    // reads the cache for the end values.
    CacheAllChildrenInfo();
    AnimateEnter(*self, animateType, easePopIn, easeValuePopIn, speedPopIn, delayTime, offsetDelayTime);
}

void UIGroupAnimate::PopEnd() {
    AnimateExit(*GetNode(), animateType, easePopOut, easeValuePopOut, speedPopOut, delayTime,
                offsetDelayTime);
}

void UIGroupAnimate::CacheAllChildrenInfo() {
    for (const auto& child : GetNode()->Children()) {
        SaveCacheData(*child);
        child->SetActive(false);
    }
}

void UIGroupAnimate::SaveCacheData(Node& child) {
    // try_emplace leaves an existing entry alone, so a second PopStart still returns the children
    // to their first layout although PopEnd has moved or shrunk them.
    _cacheDic.try_emplace(KeyOf(child), CacheState{child.LocalPosition(), child.LocalEuler(),
                                                    child.LocalScale(), 0});
}

UIGroupAnimate::CacheState UIGroupAnimate::GetCacheData(const Node& child) const {
    auto it = _cacheDic.find(KeyOf(child));
    return it == _cacheDic.end() ? CacheState{{}, {}, {}, 0} : it->second;
}

void UIGroupAnimate::AnimateEnter(Node& node, AnimateType type, reef::Ease ease, float power,
                                  float speed, float delay, float offsetDelay) {
    // Counts only children that get a tween: with Fade, a 0.1 offset and three children of which
    // the middle one has no image or label, the other two start 0 and 0.1 s after the delay.
    int k = 0;
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        const float at = delay + static_cast<float>(k) * offsetDelay;
        child->SetActive(true);
        const CacheState c = GetCacheData(*child);
        switch (type) {
            case Fade: {
                reef::Graphic* g = child->GetComponent<reef::Image>();
                if (!g) g = child->GetComponent<reef::TextLabel>();
                if (!g) continue;  // no index for it
                reef::Color col = g->GetColor();
                // Power 1 starts fully transparent, power 0.4 at alpha 0.6.
                col.a = 1 - power;
                g->SetColor(col);
                tween::FadeTo(g, 1, speed).WithDelay(at).WithEase(ease);
                break;
            }
            case MoveCenterHorizontal:
            case MoveCenterVertical: {
                const Vec3 off = Offset(node, *child, type == MoveCenterHorizontal);
                child->SetLocalPosition(c.localPosition + off * power);
                tween::MoveLocalTo(child, c.localPosition, speed).WithDelay(at).WithEase(ease);
                break;
            }
            case Scale:
                // The clamp keeps a power above 1 from giving a negative scale. Power 0.3 starts
                // at 0.7 on every axis, whatever the cached scale is.
                child->SetLocalScale(Vec3::One() * (1 - std::clamp(power, 0.0f, 1.0f)));
                tween::ScaleTo(child, c.localScale, speed).WithDelay(at).WithEase(ease);
                break;
            case MoveBottomToTop: {
                reef::CanvasGroup* g = GroupOf(*child);
                g->SetAlpha(0);
                child->SetLocalPosition(c.localPosition + Vec3{0, -kRise, 0} * power);
                tween::MoveLocalTo(child, c.localPosition, speed).WithDelay(at).WithEase(ease);
                tween::FadeTo(g, 1, speed).WithDelay(at).WithEase(ease);
                break;
            }
        }
        ++k;
    }
}

void UIGroupAnimate::AnimateExit(Node& node, AnimateType type, reef::Ease ease, float power,
                                 float speed, float delay, float offsetDelay) {
    // Counts down, so the last child leaves first: three children with a 0.1 offset start 0.3, 0.2
    // and 0.1 s after the delay. A Fade child without a graphic does not use up a step.
    int k = node.ChildCount();
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        const float at = delay + static_cast<float>(k) * offsetDelay;
        switch (type) {
            case Fade: {
                reef::Graphic* g = child->GetComponent<reef::Image>();
                if (!g) g = child->GetComponent<reef::TextLabel>();
                if (!g) continue;
                tween::FadeTo(g, 0, speed).WithDelay(at).WithEase(ease);
                break;
            }
            case MoveCenterHorizontal:
            case MoveCenterVertical: {
                const Vec3 off = Offset(node, *child, type == MoveCenterHorizontal);
                // Measured from the current position, not the cached one, so a child caught in the
                // middle of its entry leaves from there.
                tween::MoveLocalTo(child, child->LocalPosition() + off * power, speed)
                    .WithDelay(at)
                    .WithEase(ease);
                break;
            }
            case Scale:
                tween::ScaleTo(child, 1 - std::clamp(power, 0.0f, 1.0f), speed).WithDelay(at).WithEase(ease);
                break;
            case MoveBottomToTop: {
                child->SetActive(true);
                reef::CanvasGroup* g = GroupOf(*child);
                tween::MoveLocalTo(child, child->LocalPosition() + Vec3{0, -kRise, 0} * power, speed)
                    .WithDelay(at)
                    .WithEase(ease);
                tween::FadeTo(g, 0, speed).WithDelay(at).WithEase(ease);
                break;
            }
        }
        --k;
    }
}

// ---- UIGroupFade

void UIGroupFade::OnCreate() {
    canvasGroup = GroupOf(*GetNode());
    // Needs canvasGroup to be set already, because StartFade writes the first alpha through it.
    StartFade(fadeIn, fadeWait, fadeOut, autoStart);
}

void UIGroupFade::SetAlpha(float a) {
    if (reef::CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(a);
}

void UIGroupFade::StartFade(float in, float wait, float out, bool start) {
    fadeIn = in;
    fadeWait = wait;
    fadeOut = out;
    _fadeIn = _fadeWait = _fadeOut = 0;
    SetAlpha(in == 0 ? 1 : 0);
    isFading_ = start;
}

void UIGroupFade::Restart() {
    // _fadeIn keeps its time: a finished fade-in is passed over, an unfinished one carries on
    // before the wait begins.
    _fadeWait = _fadeOut = 0;
    isFading_ = true;
}

void UIGroupFade::FadeOut() {
    // The wait test is <=, so a full clock still gets one more update at alpha 1 before the
    // fade-out starts. An unfinished fade-in runs to its end first.
    _fadeWait = fadeWait;
    _fadeOut = 0;
    isFading_ = true;
}

void UIGroupFade::OnUpdate() {
    if (!isFading_) return;
    auto smooth = [](float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        // Smoothstep, flat at both ends: t 0.25 gives 0.156, t 0.5 gives 0.5.
        return t * t * (3 - 2 * t);
    };
    const float dt = reef::Time::DeltaTime();
    // One phase runs per update, and a phase of zero length is skipped. Time overshooting a phase
    // is not carried into the next.
    if (fadeIn != 0 && _fadeIn <= fadeIn) {
        _fadeIn += dt;
        SetAlpha(smooth(_fadeIn / fadeIn));
    } else if (fadeWait != 0 && _fadeWait <= fadeWait) {
        _fadeWait += dt;
        SetAlpha(1);
    } else if (fadeOut != 0 && _fadeOut <= fadeOut) {
        _fadeOut += dt;
        SetAlpha(1 - smooth(_fadeOut / fadeOut));
    } else {
        // Cleared before the listeners run, so one that calls Restart keeps the new fade going.
        // Alpha drops to 0 after they return.
        isFading_ = false;
        onFadeOut.Invoke();
        SetAlpha(0);
    }
}
