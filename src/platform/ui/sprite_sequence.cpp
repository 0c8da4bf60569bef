/*
 * Turns elapsed time into steps through the sprite list and hands the node's Image a new sprite
 * only in updates where a step fell due.
 */
#include "platform/ui/sprite_sequence.h"

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace reef {

void SpriteSequence::Play() {
    playing_ = !sprites.empty();
    frame_ = 0;
    time_ = 0;
    if (playing_) Show();
}

void SpriteSequence::OnUpdate() {
    if (!playing_ || framesPerSecond <= 0) return;
    const float step = 1 / framesPerSecond;
    time_ += Time::DeltaTime();
    bool changed = false;
    // One long update can take several steps: at 10 sprites a second, 0.25 s advances two and
    // leaves 0.05 s in time_.
    while (time_ >= step && playing_) {
        time_ -= step;
        if (frame_ + 1 < static_cast<int>(sprites.size())) {
            ++frame_;
        } else if (loop) {
            frame_ = 0;
        } else {
            playing_ = false;  // stays on the last sprite
        }
        changed = true;
    }
    if (changed) Show();
}

void SpriteSequence::Show() const {
    if (frame_ >= static_cast<int>(sprites.size())) return;
    if (auto* image = GetNode()->GetComponent<Image>()) image->SetSprite(sprites[frame_]);
}

}  // namespace reef
