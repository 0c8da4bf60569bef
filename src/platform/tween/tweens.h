// The tweening library: every way to start a tween, and the calls over tagged tweens.
//
//     tween::MoveTo(icon, landing, 0.3f);
//     tween::JumpTo(icon, landing, 180, 1, 1.7f).WithEase(Ease::Linear).WhenCompleted(done);
//     auto tip = tween::NewSequence().WithDelay(0.3f).WithId(copy);
//     tip.Insert(0, tween::ScaleTo(copy, 1, 0.8f)).Insert(0.5f, tween::FadeTo(group, 0, 0.5f));
//
// Durations are seconds of game time (see OnUnscaledTime). Start values are read when a
// tween starts, after its delay. Node tweens die with their node, without completing.
// Tweens keep running while their node is inactive.
#pragma once

#include <concepts>
#include <functional>
#include <span>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_values.h"

namespace reef::tween {

// --- moves (world position; the X/Y/Z forms move one axis and leave the others)
Tween MoveTo(Node* node, Vec3 to, float seconds);
Tween MoveXTo(Node* node, float x, float seconds);
Tween MoveYTo(Node* node, float y, float seconds);
Tween MoveZTo(Node* node, float z, float seconds);
// --- moves in the parent's space
Tween MoveLocalTo(Node* node, Vec3 to, float seconds);
Tween MoveLocalXTo(Node* node, float x, float seconds);
Tween MoveLocalYTo(Node* node, float y, float seconds);
Tween MoveLocalZTo(Node* node, float z, float seconds);
// --- jumps: travel to `to` while hopping `jumps` times `power` high (world y; negative
// power hops downwards)
Tween JumpTo(Node* node, Vec3 to, float power, int jumps, float seconds);
Tween JumpLocalTo(Node* node, Vec3 to, float power, int jumps, float seconds);

// --- rotations to Euler angles in degrees (world / local)
Tween RotateTo(Node* node, Vec3 euler, float seconds, RotateMode mode = RotateMode::Shortest);
Tween RotateLocalTo(Node* node, Vec3 euler, float seconds, RotateMode mode = RotateMode::Shortest);

// --- local scale
Tween ScaleTo(Node* node, Vec3 to, float seconds);
Tween ScaleTo(Node* node, float uniform, float seconds);
Tween ScaleXTo(Node* node, float x, float seconds);
Tween ScaleYTo(Node* node, float y, float seconds);
Tween ScaleZTo(Node* node, float z, float seconds);

// --- punches: swing out by `punch` and settle back on the start value. `vibrato` is
// swings per second; `elasticity` (0…1) how far each swing goes past the start.
Tween PunchPosition(Node* node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Node* node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Node* node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

// --- shakes around the start value, ending on it. `vibrato` is jolts per second;
// `randomness` (0…180 degrees) how freely each jolt picks its side; `snapping` rounds
// positions to whole units; `fadeOut` shrinks the jolts to nothing. A number strength
// shakes x and y (positions, scales) or z (rotations), the axes of a 2D scene.
struct ShakeOptions {
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};
Tween ShakePosition(Node* node, float seconds, Vec3 strength, ShakeOptions o = {});
Tween ShakePosition(Node* node, float seconds, float strength = 1, ShakeOptions o = {});
Tween ShakeRotation(Node* node, float seconds, Vec3 strength, ShakeOptions o = {});
Tween ShakeRotation(Node* node, float seconds, float strength = 90, ShakeOptions o = {});
Tween ShakeScale(Node* node, float seconds, Vec3 strength, ShakeOptions o = {});
Tween ShakeScale(Node* node, float seconds, float strength = 1, ShakeOptions o = {});

// --- paths: from the node's position through the waypoints, at constant speed
Tween FollowPath(Node* node, std::span<const Vec3> waypoints, float seconds,
                 const PathOptions& o = {});

// --- any value through a getter and a setter (float, double, int, Vec2, Vec3, Color).
// Give it WithTarget(owner) when the setter reaches into an object that may die first.
template <class T, class Get, class Set>
Tween ValueTo(Get get, Set set, T to, float seconds);

// --- fades and tints of UI parts: anything with Alpha()/SetAlpha(float) (canvas groups)
// or GetColor()/SetColor(Color) (graphics), and GetNode(). They die with the part.
template <class G>
concept AlphaCarrier = requires(G& g, float a) {
    { g.Alpha() } -> std::convertible_to<float>;
    g.SetAlpha(a);
    g.GetNode();
};
template <class G>
concept ColorCarrier = requires(G& g, Color c) {
    { g.GetColor() } -> std::convertible_to<Color>;
    g.SetColor(c);
    g.GetNode();
};
template <AlphaCarrier G>
Tween FadeTo(G* group, float alpha, float seconds);
template <ColorCarrier G>
requires(!AlphaCarrier<G>) Tween FadeTo(G* graphic, float alpha, float seconds);
template <ColorCarrier G>
Tween TintTo(G* graphic, Color color, float seconds);

// --- time only: an empty tween of that length (a timer, with WhenCompleted)
Tween Wait(float seconds);
// A new, empty sequence; fill it before the next frame.
Sequence NewSequence();

// --- tagged tweens: an object tag matches tweens filed under it (WithId) and tweens
// animating it. Each returns how many tweens it touched.
int KillTweensOf(const TweenTag& tag, bool complete = false);
int CompleteTweensOf(const TweenTag& tag);
int PauseTweensOf(const TweenTag& tag);
int ResumeTweensOf(const TweenTag& tag);
// True while some tween of the tag plays.
bool IsTweening(const TweenTag& tag);
int KillAllTweens(bool complete = false);

// --- project settings
void SetDefaultEase(Ease e);  // out-quad unless set
Ease DefaultEase();

// ---------------------------------------------------------------- templates

template <class T, class Get, class Set>
Tween ValueTo(Get get, Set set, T to, float seconds) {
    using Tr = tween_detail::ValueTraits<T>;
    double end[4] = {0, 0, 0, 0};
    Tr::Store(to, end);
    return Tween(tween_detail::MakeValue(
        Tr::kChannels, end, seconds,
        [get = std::move(get)](double* out) { Tr::Store(static_cast<T>(get()), out); },
        [set = std::move(set)](const double* in) { set(Tr::Load(in)); }));
}

namespace tween_adapter {
template <class G>
const Object* OwnerOf(G* part) {
    if constexpr (std::is_base_of_v<Object, G>)
        return part;
    else
        return part->GetNode();
}
}  // namespace tween_adapter

template <AlphaCarrier G>
Tween FadeTo(G* group, float alpha, float seconds) {
    if (!group) return {};
    return ValueTo<float>([group] { return static_cast<float>(group->Alpha()); },
                          [group](float a) { group->SetAlpha(a); }, alpha, seconds)
        .WithTarget(tween_adapter::OwnerOf(group));
}

template <ColorCarrier G>
requires(!AlphaCarrier<G>) Tween FadeTo(G* graphic, float alpha, float seconds) {
    if (!graphic) return {};
    return ValueTo<float>([graphic] { return static_cast<Color>(graphic->GetColor()).a; },
                          [graphic](float a) {
                              Color c = graphic->GetColor();
                              c.a = a;
                              graphic->SetColor(c);
                          },
                          alpha, seconds)
        .WithTarget(tween_adapter::OwnerOf(graphic));
}

template <ColorCarrier G>
Tween TintTo(G* graphic, Color color, float seconds) {
    if (!graphic) return {};
    return ValueTo<Color>([graphic] { return static_cast<Color>(graphic->GetColor()); },
                          [graphic](Color c) { graphic->SetColor(c); }, color, seconds)
        .WithTarget(tween_adapter::OwnerOf(graphic));
}

}  // namespace reef::tween
