// A component that carries its node along a path set in the scene, usually forever.
//
// It starts when the node first runs (so fields set right after copying a template still
// count) and keeps going while the node is inactive. Copies of a template get the path
// settings, not the running tween.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace reef {

class PathFollower : public Component {
    REEF_COMPONENT(PathFollower)
  public:
    std::vector<Vec3> waypoints;
    float duration = 1;  // seconds of one trip along the path
    PathOptions options;
    Ease ease = Ease::Linear;
    int loops = -1;  // -1: forever
    LoopMode loopMode = LoopMode::Restart;
    float delay = 0;
    bool playOnStart = true;
    bool unscaledTime = false;

    PathFollower() = default;
    PathFollower(const PathFollower& o);

    // (Re)starts the trip from the node's current position.
    void Play();
    // Stops the movement where it is.
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    Tween Current() const { return tween_; }

    void OnStart() override;
    void OnDestroy() override;

  private:
    Tween tween_;
};

}  // namespace reef
