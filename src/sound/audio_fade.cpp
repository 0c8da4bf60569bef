/*
 * Fades by tweening between the source's current volume, read through a getter, and the target; an
 * empty `done` is not registered, so callers may pass nullptr.
 */
#include "sound/audio_fade.h"

#include "platform/audio/audio_source.h"
#include "platform/tween/tweens.h"

void FadeVolume(reef::AudioSource& source, float to, float seconds, reef::Node* tag,
                std::function<void()> done) {
    reef::AudioSource* s = &source;
    auto t = reef::tween::ValueTo<float>([s] { return s->Volume(); },
                                         [s](float v) { s->SetVolume(v); }, to, seconds)
                 .WithTarget(s)
                 .WithId(tag);
    if (done) t.WhenCompleted(std::move(done));
}
