/*
 * Runs a node along its waypoints by building one path tween from the component's fields and
 * keeping its handle for the control calls. The fields are read in Play(), so later changes to
 * them wait for the next Play().
 */
#include "platform/tween/path_follower.h"

#include "platform/tween/tweens.h"

namespace reef {

// A field left out of this list would silently keep its default in copies.
PathFollower::PathFollower(const PathFollower& o)
    : Component(o),
      waypoints(o.waypoints),
      duration(o.duration),
      options(o.options),
      ease(o.ease),
      loops(o.loops),
      loopMode(o.loopMode),
      delay(o.delay),
      playOnStart(o.playOnStart),
      unscaledTime(o.unscaledTime) {}

void PathFollower::Play() {
    // Overwriting the handle alone would leave the old tween running.
    tween_.Kill();
    tween_ = tween::FollowPath(GetNode(), waypoints, duration, options)
                 .WithEase(ease)
                 .Looping(loops, loopMode)
                 .WithDelay(delay)
                 .OnUnscaledTime(unscaledTime);
}

void PathFollower::Stop() { tween_.Kill(); }
void PathFollower::Pause() { tween_.Pause(); }
void PathFollower::Resume() { tween_.Resume(); }

void PathFollower::OnStart() {
    if (playOnStart) Play();
}

void PathFollower::OnDestroy() { Stop(); }

}  // namespace reef
