// SpriteSequence: a flip-book on the node's Image. Play() shows the sprites one after
// another at a fixed rate, once (stopping on the last) or looping; nothing moves until it
// is played, so a strike or a burst can wait on its node for its moment.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace reef {

struct Sprite;

class SpriteSequence final : public Component {
    REEF_COMPONENT(SpriteSequence)
  public:
    std::vector<std::shared_ptr<const Sprite>> sprites;
    float framesPerSecond = 12;
    bool loop = false;

    // From the first sprite; a sequence without sprites does nothing.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // The sprite shown now (index into sprites).
    int Frame() const { return frame_; }

    void OnUpdate() override;

  private:
    void Show() const;
    bool playing_ = false;
    int frame_ = 0;
    float time_ = 0;  // seconds into the current frame
};

}  // namespace reef
