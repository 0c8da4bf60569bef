// A component that plays audio clips: one main clip (music, looping or not) and any number
// of overlapping one-shots.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reef {

class AudioSource : public Component {
    REEF_COMPONENT(AudioSource)

  public:
    AudioSource() = default;
    // A copy takes the settings (clip, loop, mute, volume), never the playing voices.
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops the main clip (one-shots play on).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    // Muted voices keep playing silently, so unmuting resumes where the music is.
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0…1; applies to playing voices at once

    // Starts the clip from the beginning (restarting it when it plays).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays a clip once over whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // True while the main clip plays.
    bool IsPlaying() const;
    // Seconds into the main clip.
    double Time() const;

    // A one-shot at a world position with no source (the desktop has no 3D panning).
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position,
                                float volume = 1.0f);

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;  // finished entries are reused
};

}  // namespace reef
