/*
 * Simulates playback by arithmetic on the engine clock: Play() stores a start time and a length,
 * and IsPlaying() and Position() compare them with Now(), so voices need no per-frame step. A
 * later Play() overwrites a finished voice's entry under a new id, after which the old id finds
 * nothing.
 */
#include "platform/audio/silent_audio.h"

#include <cmath>

#include "platform/core/time.h"

namespace reef {

namespace {
// Records kept before the oldest half is dropped; a long headless run stays bounded.
constexpr size_t kMaxRecords = 4096;
}  // namespace

// Asking can itself create the silent backend when none is set.
SilentAudio* SilentAudio::Current() { return dynamic_cast<SilentAudio*>(&Audio::Backend()); }

double SilentAudio::Now() const { return Time::UnscaledTime(); }

const SilentAudio::Voice* SilentAudio::Find(VoiceId id) const {
    if (id == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId SilentAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    // At 4096 records the oldest 2048 go, and this play becomes the 2049th.
    if (records_.size() >= kMaxRecords)
        records_.erase(records_.begin(), records_.begin() + kMaxRecords / 2);
    records_.push_back({clip->name, volume, loop, Now()});

    Voice v{++nextId_, Now(), clip->length, volume, loop, false};
    // Ended or stopped entries are refilled first, so the list grows only when all of them are
    // playing.
    for (Voice& slot : voices_) {
        if (!IsPlaying(slot.id)) {
            slot = v;
            return v.id;
        }
    }
    voices_.push_back(v);
    return v.id;
}

void SilentAudio::Stop(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) v.stopped = true;
}

void SilentAudio::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

bool SilentAudio::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || v->stopped) return false;
    // A clip of unknown length (0) counts as playing for one instant only.
    return v->loop ? v->length > 0 : Now() - v->start < v->length;
}

double SilentAudio::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0;
    const Voice* v = Find(voice);
    double t = Now() - v->start;
    // IsPlaying() has already refused a looping voice of length 0, so the divisor is positive; 7 s
    // into a 3 s loop reads 1.
    return v->loop ? std::fmod(t, v->length) : t;
}

void SilentAudio::StopAll() {
    for (Voice& v : voices_) v.stopped = true;
}

float SilentAudio::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0;
}

int SilentAudio::PlayingCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += IsPlaying(v.id) ? 1 : 0;
    return n;
}

}  // namespace reef
