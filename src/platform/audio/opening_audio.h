// A backend whose sound device opens on a thread of its own, so the first frame does not wait
// for it (opening a device takes milliseconds to tens of them; a failed ALSA open waits up
// to 100 ms for SDL's hotplug thread to end).
//
// Until the device is there, voices run silently on the engine's clock, as SilentAudio's.
// When it is (Update() once a frame, or any call), every voice still playing starts on it
// from the beginning at its current volume, and the ids the game was given keep naming
// them. A device that could not be opened leaves the sound off for good (silent), its
// reason logged then. Voices started after the opening come from the device itself; the
// early ones' ids have kEarlyVoice set, so the two never meet.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_audio.h"

namespace reef {

class OpeningAudio final : public AudioBackend {
  public:
    // Opens the device (on the opening thread); null, with the reason in `problem`, when
    // there is none. It must not log: the log is the main thread's.
    using Opener = std::function<std::unique_ptr<AudioBackend>(std::string* problem)>;
    static constexpr VoiceId kEarlyVoice = 0x80000000u;

    explicit OpeningAudio(Opener open);
    ~OpeningAudio() override;  // waits for the opening thread
    OpeningAudio(const OpeningAudio&) = delete;
    OpeningAudio& operator=(const OpeningAudio&) = delete;

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;
    // "opening" until the device is taken over; then the device's name, or "silent".
    const char* Name() const override;
    void Update() override { TakeDevice(); }

    // True once the opening is over and taken in, either way.
    bool Opened() const { return over_; }
    // Waits for the opening to end and takes the device over (tests; a run that needs it).
    void Wait();

  private:
    struct Result {
        std::unique_ptr<AudioBackend> device;
        std::string problem;
    };
    struct Early {
        VoiceId silent = 0;  // the voice on silent_
        VoiceId device = 0;  // the same voice on the device, once there
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
    };
    // Takes the device over when the opening has ended (moving the early voices onto it).
    void TakeDevice();
    void Take(Result result);
    Early* FindEarly(VoiceId voice);
    const Early* FindEarly(VoiceId voice) const;
    // The backend voices go to once the opening is over.
    AudioBackend& After() {
        if (device_) return *device_;
        return silent_;
    }
    const AudioBackend& After() const {
        if (device_) return *device_;
        return silent_;
    }

    std::future<Result> opening_;
    std::unique_ptr<AudioBackend> device_;
    bool over_ = false;
    SilentAudio silent_;        // the voices while opening (all of them without a device)
    std::vector<Early> early_;  // voices started before the opening was over
};

}  // namespace reef
