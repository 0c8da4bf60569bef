// Music, sound effects and the player's sound, music and vibration switches.
//
// One shared instance on its own node "[AudioManager]" that survives scene changes. The
// switches start from the settings store at every run; both volumes always start at 1.
// Effects are "audio/se/<name>", music "audio/bgm/<name>".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core_utils/singleton.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/services/audio_clip.h"

namespace reef {
class AudioSource;
}

class AudioManager : public BrinUtils::SingletonComponent<AudioManager> {
    REEF_COMPONENT(AudioManager)
  public:
    static constexpr std::string_view PATH_SE = "audio/se/";
    static constexpr std::string_view PATH_BGM = "audio/bgm/";
    // Settings-store keys of the three switches (1 = on) and the two stored volumes.
    static constexpr std::string_view kSoundKey = "_can_play_sound";
    static constexpr std::string_view kMusicKey = "_can_play_music";
    static constexpr std::string_view kShakeKey = "_can_play_shake";
    static constexpr std::string_view kBgmVolumeKey = "_audio_bgm_volume";
    static constexpr std::string_view kSeVolumeKey = "_audio_se_volume";

    reef::Handle<reef::AudioSource> curAudioSE;   // effects; not looping
    reef::Handle<reef::AudioSource> curAudioBGM;  // music; looping
    float volumeSE = 1;                           // effects play only while this is above 0
    float volumeBGM = 1;                          // music volume factor
    bool canPlaySound = true;
    bool canPlayMusic = true;
    bool canPlayerShake = true;

    // Switches stored in the settings store (the settings window flips the fields directly).
    void SetSoundOpen(bool open);
    // Also mutes or unmutes loaded music. `canResume` has no effect.
    void SetMusicOpen(bool open, bool canResume = false);
    // `canResume` has no effect.
    void SetShakeOpen(bool open, bool canResume = false);

    // Starts music unless the same track is already the current one; muted when music is off.
    void PlayBGM(std::string_view fileName, float volume = 1, bool fade = false,
                 float fadeTime = 0.5f);
    // Stops the music (after fading it out with `fade`) and forgets the track's name.
    void StopBGM(bool fade = false, float fadeTime = 0.5f);
    // Plays an effect once over others. With onlyOnceStay it will not start again with
    // onlyOnceStay until its own length has passed.
    void Play(std::string_view fileName, float volume = 1, bool onlyOnceStay = false);
    // Plays an effect once at a world position, volume 1.
    void PlayAtPoint(std::string_view fileName, reef::Vec3 position);
    // The same after a delay; nothing is scheduled while sound is off.
    void DelayPlay(float delayTime, std::string_view fileName, float volume = 1);
    void DelayPlayAtPoint(float delayTime, std::string_view fileName, reef::Vec3 position);
    // Silences the music without stopping it.
    void PauseBGM();
    // Brings paused music back at volume 0.6, unless music is switched off.
    void RemuseBGM();
    // Whether an effect is still sounding.
    bool IsPlayingSE() const;
    // Stops every effect and forgets the music's name.
    void Stop();

    void OnCreate() override;
    void OnUpdate() override;
    void DeclareRefs(reef::RefVisitor& v) override { v(curAudioSE, curAudioBGM); }

  private:
    reef::Routine DelayedPlay(float delay, std::string fileName, float volume);
    reef::Routine DelayedPlayAtPoint(float delay, std::string fileName, reef::Vec3 position);
    // Resource path of an effect or a track.
    static std::string ClipPath(std::string_view folder, std::string_view name);

    std::shared_ptr<const reef::AudioClip> audioClip;  // the clip loaded last
    std::string curMusicName;
    std::map<std::string, float, std::less<>> _cacheTags;  // effect name → seconds left
    double seBusyUntil_ = 0;  // unscaled time at which the last effect started ends
};
