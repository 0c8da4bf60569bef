// A backend without a device: voices run on the engine's unscaled clock, and every play is
// recorded so tests and headless runs can see what the game would have sounded.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace reef {

struct PlayRecord {
    std::string clip;  // the clip's name
    float volume = 0;  // volume at the start, mute included
    bool loop = false;
    double time = 0;  // engine unscaled time at the start
};

class SilentAudio final : public AudioBackend {
  public:
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void StopAll() override;
    const char* Name() const override { return "silent"; }

    // Every play since the start (or the last ClearRecords), oldest first.
    const std::vector<PlayRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // The current volume of a voice (0 for unknown ones).
    float VoiceVolume(VoiceId voice) const;
    // Voices playing now.
    int PlayingCount() const;

    // The silent backend in use, or null when another backend is installed.
    static SilentAudio* Current();

  private:
    struct Voice {
        VoiceId id = 0;
        double start = 0;
        double length = 0;
        float volume = 0;
        bool loop = false;
        bool stopped = false;
    };
    const Voice* Find(VoiceId id) const;
    double Now() const;

    std::vector<Voice> voices_;  // finished voices are reused in place
    std::vector<PlayRecord> records_;
    VoiceId nextId_ = 0;
};

}  // namespace reef
