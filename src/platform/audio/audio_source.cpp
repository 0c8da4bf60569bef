/*
 * Turns a component's settings into backend voices: the main one in voice_, the overlapping ones
 * in oneShots_, with 0 for none. Volume and mute changes are pushed to the voices held, while the
 * loop flag is read only when Play() starts one. An id is kept after its voice ends by itself, so
 * IsPlaying() asks the backend.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace reef {

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip_(o.clip_), loop_(o.loop_), mute_(o.mute_), volume_(o.volume_) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the clip it already has leaves the main voice playing.
    if (clip == clip_) return;
    if (voice_) Audio::Backend().Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioBackend& b = Audio::Backend();
    if (voice_) b.SetVolume(voice_, Effective(1));
    // One-shots keep their own scale: source volume 0.5 with scale 0.5 gives 0.25.
    for (const OneShot& s : oneShots_)
        if (s.voice) b.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
    AudioBackend& b = Audio::Backend();
    if (voice_) b.Stop(voice_);
    voice_ = clip_ ? b.Play(clip_, Effective(1), loop_) : 0;
}

void AudioSource::Stop() {
    // Nothing to stop: do not touch the backend (it may be gone at exit).
    if (!voice_ &&
        std::none_of(oneShots_.begin(), oneShots_.end(), [](auto& s) { return s.voice; }))
        return;
    AudioBackend& b = Audio::Backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    for (OneShot& s : oneShots_) {
        if (s.voice) b.Stop(s.voice);
        s.voice = 0;
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    AudioBackend& b = Audio::Backend();
    VoiceId v = b.Play(clip, Effective(volumeScale), false);
    if (!v) return;
    // Takes over the first entry whose voice has ended, so the list grows only when every entry is
    // still playing.
    for (OneShot& s : oneShots_) {
        if (!s.voice || !b.IsPlaying(s.voice)) {
            s = {v, volumeScale};
            return;
        }
    }
    oneShots_.push_back({v, volumeScale});
}

bool AudioSource::IsPlaying() const { return voice_ && Audio::Backend().IsPlaying(voice_); }

double AudioSource::Time() const { return voice_ ? Audio::Backend().Position(voice_) : 0.0; }

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3, float volume) {
    // The voice id is dropped, so only the backend's StopAll() can end this sound early.
    if (clip) Audio::Backend().Play(clip, std::clamp(volume, 0.0f, 1.0f), false);
}

}  // namespace reef
