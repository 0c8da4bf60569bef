// The sound device behind audio sources: voices that play clips, and the one backend in use.
//
// A voice is one playing clip. Its id stays valid after it ends (it just reads as not
// playing), so sources never hold dangling state. Backends: SilentAudio (records what
// played; tests and headless runs) and the SDL_mixer device (MixerAudio).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/services/audio_clip.h"

namespace reef {

using VoiceId = uint32_t;  // 0 names no voice

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts a clip at `volume` (0…1, already including mute); 0 when it could not start.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip (wraps for a looping voice); 0 for a voice that is not playing.
    virtual double Position(VoiceId voice) const = 0;
    // Stops every voice (scene teardown, quit).
    virtual void StopAll() = 0;
    virtual const char* Name() const = 0;
    // Once a frame, for a backend with something to do between calls (a device still
    // opening is taken over here).
    virtual void Update() {}
};

class Audio {
  public:
    // The backend in use; a SilentAudio is made on first use when none was set.
    static AudioBackend& Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The backend's once-a-frame step (nothing when none is set).
    static void Update();
    // Forgets the backend (closing its device); the next use makes a silent one.
    static void Shutdown();
};

}  // namespace reef
