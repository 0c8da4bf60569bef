// The calls behind Tween and Sequence handles: each finds the live record or does nothing.
#include <cmath>

#include "platform/core/node.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_service.h"

namespace reef {
namespace tween_detail {
namespace {

// Looks the record up afresh on each call, so a handle whose tween has died, or one used with no
// engine running, yields null and the setters below do nothing.
Record* Live(TweenRef ref) {
    TweenService* s = TweenService::CurrentOrNull();
    return s ? s->Find(ref) : nullptr;
}

// A null object matches neither cast and comes out as Other.
ObjectKind KindOf(const Object* o) {
    if (dynamic_cast<const Node*>(o)) return ObjectKind::Node;
    if (dynamic_cast<const Component*>(o)) return ObjectKind::Component;
    return ObjectKind::Other;
}

}  // namespace

void SetEase(TweenRef ref, Ease e, float overshoot) {
    if (Record* r = Live(ref)) {
        r->ease = e;
        r->overshoot = overshoot;
        // Dropping the curve makes the last of SetEase and SetEaseCurve win, because stepping
        // prefers the curve while hasCurve is set.
        r->more->curve = nullptr;
        r->hasCurve = false;
    }
}

void SetEaseCurve(TweenRef ref, EaseFunction f) {
    if (Record* r = Live(ref)) {
        // Must be read before the move empties f. An empty function clears the flag, so the tween
        // falls back to its named ease.
        r->hasCurve = static_cast<bool>(f);
        r->more->curve = std::move(f);
    }
}

void SetDelay(TweenRef ref, float seconds) {
    // NaN, infinite and negative delays become 0, since a clock would never get past a NaN or
    // infinite one.
    if (Record* r = Live(ref)) r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void SetLoops(TweenRef ref, int loops, LoopMode mode) {
    Record* r = Live(ref);
    if (!r) return;
    if (loops < 0 && r->parent != kNoParent) loops = 1;  // a part must end
    // Negative counts collapse to -1 and zero becomes one loop: -3 gives -1, 0 gives 1, 4 stays 4.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopMode = mode;
}

void SetRelative(TweenRef ref, bool on) {
    if (Record* r = Live(ref)) r->relative = on;
}

void SetFrom(TweenRef ref, bool on) {
    if (Record* r = Live(ref)) r->from = on;
}

void SetUnscaled(TweenRef ref, bool on) {
    if (Record* r = Live(ref)) r->unscaled = on;
}

void SetId(TweenRef ref, const TweenTag& tag) {
    Record* r = Live(ref);
    if (!r) return;
    r->idKind = tag.kind;
    r->idObject = tag.object;
    // The type is worked out once here with dynamic casts. The service's liveness checks then use
    // the stored kind for plain static casts.
    r->idObjectKind =
        tag.kind == TweenTag::Kind::Object ? KindOf(Object::Find(tag.object)) : ObjectKind::Other;
    r->more->idNumber = tag.number;
    r->more->idText.assign(tag.text.data(), tag.text.size());
}

void SetTarget(TweenRef ref, const Object* target) {
    Record* r = Live(ref);
    if (!r || !target) return;
    // A node tween's target is its node, fixed at creation.
    if (r->kind != Kind::Value && r->kind != Kind::Interval && r->kind != Kind::Sequence) return;
    r->target = target->Id();
    r->targetKind = KindOf(target);
}

void SetKeep(TweenRef ref, bool on) {
    if (Record* r = Live(ref)) r->keep = on;
}

void SetHook(TweenRef ref, Hook h, TweenCallback fn) {
    Record* r = Live(ref);
    if (!r) return;
    switch (h) {
        case Hook::Start:
            r->more->onStart = std::move(fn);
            break;
        case Hook::Update:
            // The flag sits among the hot fields so QuickStep can turn the tween down without
            // reading the cold record. It has to be taken before fn is moved from.
            r->hasUpdateHook = static_cast<bool>(fn);
            r->more->onUpdate = std::move(fn);
            break;
        case Hook::Loop:
            r->more->onLoop = std::move(fn);
            break;
        case Hook::Complete:
            r->more->onComplete = std::move(fn);
            break;
        case Hook::Kill:
            r->more->onKill = std::move(fn);
            break;
    }
}

void Pause(TweenRef ref) {
    // Parts are refused: their clock comes from the sequence, which does not look at a part's own
    // paused flag.
    if (Record* r = Live(ref); r && r->parent == kNoParent) r->paused = true;
}

void Resume(TweenRef ref) {
    if (Record* r = Live(ref)) r->paused = false;
}

void Complete(TweenRef ref) {
    // The record lookup has already proved that the service exists, so Current() can be used here.
    if (Live(ref)) TweenService::Current().CompleteRecord(ref.index);
}

void Kill(TweenRef ref, bool complete) {
    if (Live(ref)) TweenService::Current().KillRecord(ref.index, complete);
}

void Restart(TweenRef ref) {
    if (Live(ref)) TweenService::Current().RestartRecord(ref.index);
}

bool IsActive(TweenRef ref) { return Live(ref) != nullptr; }

bool IsPlaying(TweenRef ref) {
    Record* r = Live(ref);
    return r && !r->paused && !r->done;
}

float Elapsed(TweenRef ref) {
    Record* r = Live(ref);
    // The clock includes the delay and is not reset between loops. With a delay of 2, a clock of
    // 1.5 gives 0 and a clock of 5 gives 3.
    return r ? static_cast<float>(std::max(0.0, r->clock - r->delay)) : 0.0f;
}

float Duration(TweenRef ref) {
    Record* r = Live(ref);
    if (!r) return 0;
    // A sequence gets its duration in Start, so until then its length is computed from the parts
    // added so far.
    if (r->kind == Kind::Sequence && !r->started)
        return static_cast<float>(TweenService::Current().EndOf(*r));
    return static_cast<float>(r->duration);
}

int CompletedLoops(TweenRef ref) {
    Record* r = Live(ref);
    if (!r) return 0;
    // The loop index stays on the last loop at the end, for example 2 after three loops, so a
    // finished tween reports the full count instead.
    return r->done ? r->loops : r->loop;
}

}  // namespace tween_detail

// ---------------------------------------------------------------- sequences

Sequence& Sequence::Append(const Tween& t) {
    // The end is measured before the part is added. Appending a 2 second tween to a sequence that
    // ends at 3 makes it run from 3 to 5.
    if (auto* s = TweenService::CurrentOrNull())
        if (auto* r = s->Find(ref_)) s->AddPart(ref_, s->EndOf(*r), t.Ref());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    // AddPart stores the same start time again as lastAt, so several joins in a row all line up
    // with one another. Callbacks leave lastAt alone.
    if (auto* s = TweenService::CurrentOrNull())
        if (auto* r = s->Find(ref_)) s->AddPart(ref_, r->more->lastAt, t.Ref());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    // A negative time is clamped to 0 by AddPart, and a Join that follows lines up with this part.
    if (auto* s = TweenService::CurrentOrNull()) s->AddPart(ref_, at, t.Ref());
    return *this;
}

// Silence has no part of its own; it is kept by pushing the built length past the current end. A
// started sequence, or a gap that is zero, negative or NaN, changes nothing.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = TweenService::CurrentOrNull())
        if (auto* r = s->Find(ref_); r && !r->started && seconds > 0)
            r->more->length = s->EndOf(*r) + seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto* s = TweenService::CurrentOrNull();
    auto* r = s ? s->Find(ref_) : nullptr;
    // Written as a negation so that NaN is turned away too.
    if (!r || r->started || !(seconds > 0)) return *this;
    // Callbacks are entries in the same list, so they shift along with the tweens: parts at 0 and
    // 2 move to 0.5 and 2.5 for a gap of 0.5. The length and lastAt must shift equally, or
    // trailing silence would shrink and a later Join would start too early.
    for (auto& part : r->more->parts) part.at += seconds;
    r->more->length += seconds;
    r->more->lastAt += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    // Placed at the current end without lengthening the timeline, so a tween appended next starts
    // at the same time.
    if (auto* s = TweenService::CurrentOrNull())
        if (auto* r = s->Find(ref_)) s->AddCall(ref_, s->EndOf(*r), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback fn) {
    if (auto* s = TweenService::CurrentOrNull()) s->AddCall(ref_, at, std::move(fn));
    return *this;
}

float Sequence::Length() const {
    auto* s = TweenService::CurrentOrNull();
    auto* r = s ? s->Find(ref_) : nullptr;
    // Covers one pass of the timeline, without the sequence's own delay or loops.
    return r ? static_cast<float>(s->EndOf(*r)) : 0.0f;
}

}  // namespace reef
