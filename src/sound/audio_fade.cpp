#include "sound/audio_fade.h"

#include "platform/audio/audio_source.h"

// PENDING: replaced by a tween once the tween creators land.
void FadeVolume(reef::AudioSource& source, float to, float, reef::Node*, std::function<void()> done) {
    source.SetVolume(to);
    if (done) done();
}
