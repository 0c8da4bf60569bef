/*
 * Turns creator calls into records of the tween service and hands back handles to them. The node
 * creators funnel through MakeNodeTween, which takes a record from the service and fills in
 * target, property, axes and given values; jumps, punches, shakes, rotations and paths then add
 * their own fields through the record pointer it passes out. Nothing moves here: the service reads
 * the records when it steps them. Creators and settings make the service on first use, while the
 * tag calls just look it up and report 0 or false when there is none.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/tween/tween_service.h"

namespace reef {
namespace tween_detail {

// `end` must point at four readable doubles whatever `channels` says, because all four are copied;
// ValueTo passes a zero-filled array of four.
TweenRef MakeValue(int channels, const double* end, float seconds,
                   std::function<void(double*)> read, std::function<void(const double*)> write) {
    TweenService& s = TweenService::Current();
    TweenRef ref = s.Make(Kind::Value, seconds);
    // Records sit in separately allocated chunks, so this reference stays good even if the pool
    // grows.
    Record& r = s.At(ref.index);
    r.valueCount = static_cast<uint8_t>(std::clamp(channels, 1, 4));
    std::copy(end, end + 4, r.more->given);
    r.more->read = std::move(read);
    r.write = std::move(write);
    return ref;
}

}  // namespace tween_detail

namespace tween {
namespace {

using tween_detail::Kind;
using tween_detail::Property;
using tween_detail::Record;

// One bit per axis, so 7 is 1 + 2 + 4.
constexpr uint8_t kAllAxes = 7, kX = 1, kY = 2, kZ = 4;

// A fresh node tween; `record` (optional) receives its record for kind-specific fields.
Tween MakeNodeTween(Node* node, Kind kind, Property p, uint8_t axes, Vec3 given, float seconds,
                    Record** record = nullptr) {
    // A null node gives an empty handle and leaves `*record` untouched. Callers therefore start
    // their pointer at null and test it before filling in more fields.
    if (!node) {
        Log::Warning("tween: no node to animate");
        return {};
    }
    TweenService& s = TweenService::Current();
    TweenRef ref = s.Make(kind, seconds);
    Record& r = s.At(ref.index);
    // Kept as an id, not a pointer, since the node may die before the tween does.
    r.target = node->Id();
    r.targetKind = tween_detail::ObjectKind::Node;
    r.property = p;
    r.axes = axes;
    r.more->given[0] = given.x;
    r.more->given[1] = given.y;
    r.more->given[2] = given.z;
    // Meant for use right after creation: the slot is reused for another tween once this one has
    // died and been recycled.
    if (record) *record = &r;
    return Tween(ref);
}

// Puts v in the slot of a single axis: Axis(kY, 5) is {0, 5, 0}. A combined mask such as kAllAxes
// matches no slot and gives zeros.
Vec3 Axis(uint8_t axis, float v) {
    return {axis == kX ? v : 0, axis == kY ? v : 0, axis == kZ ? v : 0};
}

Tween Jump(Node* node, Property p, Vec3 to, float power, int jumps, float seconds) {
    Record* r = nullptr;
    Tween t = MakeNodeTween(node, Kind::Jump, p, kAllAxes, to, seconds, &r);
    if (r) {
        r->more->power = power;
        // JumpArc returns 0 for a count below 1, which would flatten the hop, so at least one is
        // kept. Power stays unclamped because a negative one hops downwards.
        r->more->count = std::max(1, jumps);
    }
    return t;
}

// The punch vector goes into the given values, so `power` is free to hold the number of half-wave
// swings: vibrato 10 over 0.5 seconds makes 5. Fractions are kept (0.25 seconds makes 2.5), as
// PunchWave fades to 0 at the end anyway. Short or negative durations still get one swing.
Tween Punch(Node* node, Property p, Vec3 punch, float seconds, int vibrato, float elasticity) {
    Record* r = nullptr;
    Tween t = MakeNodeTween(node, Kind::Punch, p, kAllAxes, punch, seconds, &r);
    if (r) {
        r->more->power = std::max(1.0f, static_cast<float>(vibrato) * std::max(0.0f, seconds));
        // Above 1 the backward swings would outgrow the forward ones; below 0 PunchWave would flip
        // them to the forward side.
        r->more->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return t;
}

Tween Shake(Node* node, Property p, Vec3 strength, float seconds, const ShakeOptions& o) {
    Record* r = nullptr;
    Tween t = MakeNodeTween(node, Kind::Shake, p, kAllAxes, strength, seconds, &r);
    if (r) {
        // Vibrato 10 over 0.25 seconds is 2.5, which rounds to 3 jolts.
        int jolts =
            static_cast<int>(std::lround(static_cast<float>(o.vibrato) * std::max(0.0f, seconds)));
        // The first and last shake points are at rest, so a single segment would not move at all.
        // Two segments leave one displaced point in the middle.
        r->more->count = std::max(2, jolts);
        r->more->randomness = std::clamp(o.randomness, 0.0f, 180.0f);
        r->snapping = o.snapping;
        r->fadeOut = o.fadeOut;
        // Shake noise depends only on its inputs, so shakes made with equal settings would move
        // alike without a seed of their own. After SeedRandom, the order in which shakes are
        // created decides which seed each one gets.
        r->more->seed = TweenService::Current().NextSeed();
    }
    return t;
}

}  // namespace

Tween MoveTo(Node* n, Vec3 to, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::WorldPosition, kAllAxes, to, s);
}
// In the single-axis forms the mask and the slot filled by Axis must name the same axis; a
// mismatch would animate towards 0.
Tween MoveXTo(Node* n, float x, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::WorldPosition, kX, Axis(kX, x), s);
}
Tween MoveYTo(Node* n, float y, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::WorldPosition, kY, Axis(kY, y), s);
}
Tween MoveZTo(Node* n, float z, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::WorldPosition, kZ, Axis(kZ, z), s);
}
Tween MoveLocalTo(Node* n, Vec3 to, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalPosition, kAllAxes, to, s);
}
Tween MoveLocalXTo(Node* n, float x, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalPosition, kX, Axis(kX, x), s);
}
Tween MoveLocalYTo(Node* n, float y, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalPosition, kY, Axis(kY, y), s);
}
Tween MoveLocalZTo(Node* n, float z, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalPosition, kZ, Axis(kZ, z), s);
}

Tween JumpTo(Node* n, Vec3 to, float power, int jumps, float s) {
    return Jump(n, Property::WorldPosition, to, power, jumps, s);
}
Tween JumpLocalTo(Node* n, Vec3 to, float power, int jumps, float s) {
    return Jump(n, Property::LocalPosition, to, power, jumps, s);
}

namespace {
Tween Rotate(Node* n, Property p, Vec3 euler, float s, RotateMode mode) {
    Record* r = nullptr;
    Tween t = MakeNodeTween(n, Kind::Vector, p, kAllAxes, euler, s, &r);
    if (r) r->rotateMode = mode;
    return t;
}
}  // namespace
Tween RotateTo(Node* n, Vec3 euler, float s, RotateMode mode) {
    return Rotate(n, Property::WorldEuler, euler, s, mode);
}
Tween RotateLocalTo(Node* n, Vec3 euler, float s, RotateMode mode) {
    return Rotate(n, Property::LocalEuler, euler, s, mode);
}

Tween ScaleTo(Node* n, Vec3 to, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalScale, kAllAxes, to, s);
}
// Scales z as well, unlike the number form of ShakeScale. The explicit Vec3 picks the vector
// overload.
Tween ScaleTo(Node* n, float u, float s) { return ScaleTo(n, Vec3{u, u, u}, s); }
Tween ScaleXTo(Node* n, float x, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalScale, kX, Axis(kX, x), s);
}
Tween ScaleYTo(Node* n, float y, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalScale, kY, Axis(kY, y), s);
}
Tween ScaleZTo(Node* n, float z, float s) {
    return MakeNodeTween(n, Kind::Vector, Property::LocalScale, kZ, Axis(kZ, z), s);
}

Tween PunchPosition(Node* n, Vec3 p, float s, int v, float e) {
    return Punch(n, Property::LocalPosition, p, s, v, e);
}
Tween PunchScale(Node* n, Vec3 p, float s, int v, float e) {
    return Punch(n, Property::LocalScale, p, s, v, e);
}
Tween PunchRotation(Node* n, Vec3 p, float s, int v, float e) {
    return Punch(n, Property::LocalEuler, p, s, v, e);
}

// Seconds come before strength here, but after it in Shake.
Tween ShakePosition(Node* n, float s, Vec3 st, ShakeOptions o) {
    return Shake(n, Property::LocalPosition, st, s, o);
}
Tween ShakePosition(Node* n, float s, float st, ShakeOptions o) {
    return Shake(n, Property::LocalPosition, {st, st, 0}, s, o);
}
Tween ShakeRotation(Node* n, float s, Vec3 st, ShakeOptions o) {
    return Shake(n, Property::LocalEuler, st, s, o);
}
Tween ShakeRotation(Node* n, float s, float st, ShakeOptions o) {
    return Shake(n, Property::LocalEuler, {0, 0, st}, s, o);
}
Tween ShakeScale(Node* n, float s, Vec3 st, ShakeOptions o) {
    return Shake(n, Property::LocalScale, st, s, o);
}
Tween ShakeScale(Node* n, float s, float st, ShakeOptions o) {
    return Shake(n, Property::LocalScale, {st, st, 0}, s, o);
}

Tween FollowPath(Node* n, std::span<const Vec3> waypoints, float s, const PathOptions& o) {
    Record* r = nullptr;
    Property p = o.space == PathSpace::World ? Property::WorldPosition : Property::LocalPosition;
    Tween t = MakeNodeTween(n, Kind::Path, p, kAllAxes, {}, s, &r);
    if (r) {
        r->more->path = o;
        // Copies the waypoints, so the caller's array may go away as soon as this returns.
        r->more->points.assign(waypoints.begin(), waypoints.end());
    }
    return t;
}

// Has no target, so no node's death ends it.
Tween Wait(float seconds) { return Tween(TweenService::Current().Make(Kind::Interval, seconds)); }

// Made with length 0; its timeline grows as parts are added.
Sequence NewSequence() { return Sequence(TweenService::Current().Make(Kind::Sequence, 0)); }

int KillTweensOf(const TweenTag& tag, bool complete) {
    auto* s = TweenService::CurrentOrNull();
    return s ? s->Kill(tag, complete) : 0;
}
int CompleteTweensOf(const TweenTag& tag) {
    auto* s = TweenService::CurrentOrNull();
    return s ? s->Complete(tag) : 0;
}
int PauseTweensOf(const TweenTag& tag) {
    auto* s = TweenService::CurrentOrNull();
    return s ? s->Pause(tag) : 0;
}
int ResumeTweensOf(const TweenTag& tag) {
    auto* s = TweenService::CurrentOrNull();
    return s ? s->Resume(tag) : 0;
}
bool IsTweening(const TweenTag& tag) {
    auto* s = TweenService::CurrentOrNull();
    return s && s->CountPlaying(tag) > 0;
}
int KillAllTweens(bool complete) {
    auto* s = TweenService::CurrentOrNull();
    return s ? s->KillAll(complete) : 0;
}

// Reaches tweens made from now on; existing ones took their ease when they were made. The setting
// lives in the service, so a new service starts from out-quad again.
void SetDefaultEase(Ease e) { TweenService::Current().SetDefaultEase(e); }
Ease DefaultEase() { return TweenService::Current().DefaultEase(); }

}  // namespace tween
}  // namespace reef
