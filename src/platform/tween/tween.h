// Handles to running tweens and sequences.
//
// A handle is two integers naming a pooled tween; it reads as inactive once the tween has
// completed or been killed, and every call on an inactive handle does nothing. Settings
// return the handle so they chain:
//     tween::MoveLocalXTo(icon, 0, 0.25f).WithId(icon).WhenCompleted([] { … });
// Settings take effect when the tween starts (after its delay); set them right away.
#pragma once

#include "platform/tween/ease.h"
#include "platform/tween/tween_types.h"

namespace reef {

namespace tween_detail {
void SetEase(TweenRef r, Ease e, float overshoot);
void SetEaseCurve(TweenRef r, EaseFunction f);
void SetDelay(TweenRef r, float seconds);
void SetLoops(TweenRef r, int loops, LoopMode mode);
void SetRelative(TweenRef r, bool on);
void SetFrom(TweenRef r, bool on);
void SetUnscaled(TweenRef r, bool on);
void SetId(TweenRef r, const TweenTag& tag);
void SetTarget(TweenRef r, const Object* target);
void SetKeep(TweenRef r, bool on);
enum class Hook { Start, Update, Loop, Complete, Kill };
void SetHook(TweenRef r, Hook h, TweenCallback fn);
void Pause(TweenRef r);
void Resume(TweenRef r);
void Complete(TweenRef r);
void Kill(TweenRef r, bool complete);
void Restart(TweenRef r);
bool IsActive(TweenRef r);
bool IsPlaying(TweenRef r);
float Elapsed(TweenRef r);
float Duration(TweenRef r);
int CompletedLoops(TweenRef r);
}  // namespace tween_detail

// Settings and control shared by tweens and sequences.
template <class Self>
class TweenControls {
  public:
    // Curve of the progress; tweens that set none take the project default (out-quad),
    // sequences run linearly.
    Self& WithEase(Ease e, float overshoot = kBackOvershoot) {
        tween_detail::SetEase(ref_, e, overshoot);
        return self();
    }
    Self& WithEase(EaseFunction curve) {
        tween_detail::SetEaseCurve(ref_, std::move(curve));
        return self();
    }
    // Waits this long (in the tween's own time) before it starts and reads its start value.
    Self& WithDelay(float seconds) {
        tween_detail::SetDelay(ref_, seconds);
        return self();
    }
    // Plays `loops` times (-1: forever).
    Self& Looping(int loops, LoopMode mode = LoopMode::Restart) {
        tween_detail::SetLoops(ref_, loops, mode);
        return self();
    }
    // The end value is an offset from the start value.
    Self& Relative(bool on = true) {
        tween_detail::SetRelative(ref_, on);
        return self();
    }
    // Runs from the given value to the current one (jumps there when it starts).
    Self& From(bool on = true) {
        tween_detail::SetFrom(ref_, on);
        return self();
    }
    // Runs on real time, ignoring the engine's time scale.
    Self& OnUnscaledTime(bool on = true) {
        tween_detail::SetUnscaled(ref_, on);
        return self();
    }
    // Files the tween under a node, component, number or text for the *TweensOf calls;
    // a tween filed under an engine object dies with it, without completing.
    Self& WithId(const TweenTag& tag) {
        tween_detail::SetId(ref_, tag);
        return self();
    }
    // The object the tween animates; it dies with it, without completing.
    Self& WithTarget(const Object* target) {
        tween_detail::SetTarget(ref_, target);
        return self();
    }
    // Stays alive (and restartable) after completing, until killed.
    Self& KeepWhenDone(bool on = true) {
        tween_detail::SetKeep(ref_, on);
        return self();
    }

    Self& WhenStarted(TweenCallback fn) { return Hook(tween_detail::Hook::Start, std::move(fn)); }
    Self& WhenUpdated(TweenCallback fn) { return Hook(tween_detail::Hook::Update, std::move(fn)); }
    // After each loop, the last one included.
    Self& WhenLooped(TweenCallback fn) { return Hook(tween_detail::Hook::Loop, std::move(fn)); }
    Self& WhenCompleted(TweenCallback fn) {
        return Hook(tween_detail::Hook::Complete, std::move(fn));
    }
    // When the tween dies for any reason (after completing too). Its target may be gone.
    Self& WhenKilled(TweenCallback fn) { return Hook(tween_detail::Hook::Kill, std::move(fn)); }

    void Pause() { tween_detail::Pause(ref_); }
    void Resume() { tween_detail::Resume(ref_); }
    // Jumps to the end (the end of the current loop when looping forever) and completes.
    void Complete() { tween_detail::Complete(ref_); }
    // Stops the tween; with `complete` it first jumps to the end and completes.
    void Kill(bool complete = false) { tween_detail::Kill(ref_, complete); }
    // Back to the start values, then plays again from the delay.
    void Restart() { tween_detail::Restart(ref_); }

    bool IsActive() const { return tween_detail::IsActive(ref_); }
    // Active, not paused and not finished (waiting out its delay counts as playing).
    bool IsPlaying() const { return tween_detail::IsPlaying(ref_); }
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const { return tween_detail::Elapsed(ref_); }
    // Seconds of one loop.
    float Duration() const { return tween_detail::Duration(ref_); }
    int CompletedLoops() const { return tween_detail::CompletedLoops(ref_); }
    explicit operator bool() const { return IsActive(); }

    TweenRef Ref() const { return ref_; }

  protected:
    TweenControls() = default;
    explicit TweenControls(TweenRef r) : ref_(r) {}
    Self& self() { return static_cast<Self&>(*this); }
    Self& Hook(tween_detail::Hook h, TweenCallback fn) {
        tween_detail::SetHook(ref_, h, std::move(fn));
        return self();
    }
    TweenRef ref_;
};

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenRef r) : TweenControls(r) {}
};

// A timeline of tweens and callbacks. Build it right after creating it: once it has
// started, it takes no more parts. Parts belong to the sequence from then on; control
// them through it.
class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(TweenRef r) : TweenControls(r) {}
    operator Tween() const { return Tween(ref_); }

    // Adds a tween (or sequence) after everything so far.
    Sequence& Append(const Tween& t);
    // Adds a tween starting at the same time as the last added part.
    Sequence& Join(const Tween& t);
    // Adds a tween starting `at` seconds into the sequence.
    Sequence& Insert(float at, const Tween& t);
    // Extends the sequence by an empty stretch.
    Sequence& AppendInterval(float seconds);
    // Shifts everything later by an empty stretch at the front.
    Sequence& PrependInterval(float seconds);
    // Calls `fn` at the current end / at `at` seconds into the sequence.
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float at, TweenCallback fn);
    // Seconds from the start to the end of the last part.
    float Length() const;
};

}  // namespace reef
