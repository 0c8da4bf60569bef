// Volume fades of an audio source, run by the tweening library.
#pragma once

#include <functional>

namespace reef {
class AudioSource;
class Node;
}  // namespace reef

// Tweens the source's volume to `to` over `seconds`, filed under `tag` (it dies with it);
// `done` runs when the fade completes.
void FadeVolume(reef::AudioSource& source, float to, float seconds, reef::Node* tag,
                std::function<void()> done);
