/*
 * Plays music through one looping source and sound effects through a second one, both added to the
 * manager's own node in OnCreate; until then the handles are empty and the methods that use them
 * skip the source. The sound, music and shake switches are read from the settings once and written
 * back on each change. Switching music off mutes its source, while switching sound off keeps new
 * effects from starting. Effects are tracked in two ways: _cacheTags holds back repeats and is
 * counted down in OnUpdate, and seBusyUntil_ tells IsPlayingSE when the last one ends.
 */
#include "sound/audio_manager.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "sound/audio_fade.h"

namespace {
constexpr float kResumeVolume = 0.6f;  // music comes back from a pause at this volume
}

// Joins the parts as they are, so any separator has to be part of `folder`.
std::string AudioManager::ClipPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += name;
    return path;
}

void AudioManager::OnCreate() {
    // The stored volumes ("_audio_bgm_volume", "_audio_se_volume") are never written by the
    // game; both volumes are fixed at 1.
    canPlaySound = reef::Settings::GetInt(kSoundKey, 1) == 1;
    canPlayMusic = reef::Settings::GetInt(kMusicKey, 1) == 1;
    canPlayerShake = reef::Settings::GetInt(kShakeKey, 1) == 1;
    volumeSE = 1;
    volumeBGM = 1;
    reef::Node* node = GetNode();
    auto* se = node->AddComponent<reef::AudioSource>();
    se->SetLoop(false);
    curAudioSE = se;
    auto* bgm = node->AddComponent<reef::AudioSource>();
    bgm->SetLoop(true);
    curAudioBGM = bgm;
}

void AudioManager::SetSoundOpen(bool open) {
    canPlaySound = open;
    reef::Settings::SetInt(kSoundKey, open ? 1 : 0);
}

void AudioManager::SetMusicOpen(bool open, bool /*canResume*/) {
    canPlayMusic = open;
    reef::Settings::SetInt(kMusicKey, open ? 1 : 0);
    // Muting leaves the clip in place, so switching music on again needs no new PlayBGM. With no
    // clip set yet, PlayBGM applies the off state itself.
    if (reef::AudioSource* bgm = curAudioBGM.Get(); bgm && bgm->Clip()) bgm->SetMute(!open);
}

void AudioManager::SetShakeOpen(bool open, bool /*canResume*/) {
    canPlayerShake = open;
    reef::Settings::SetInt(kShakeKey, open ? 1 : 0);
}

void AudioManager::PlayBGM(std::string_view fileName, float volume, bool fade, float fadeTime) {
    // Asking again for the current track must not restart it. StopBGM and Stop clear the name,
    // which lets the same track be started afresh.
    if (fileName == curMusicName) return;
    reef::AudioSource* bgm = curAudioBGM.Get();
    if (!bgm) return;
    audioClip = reef::Resources::LoadAudio(ClipPath(PATH_BGM, fileName));
    bgm->SetClip(audioClip);
    curMusicName = fileName;
    const float level = volumeBGM * volume;
    bgm->SetVolume(level);
    bgm->Play();
    if (fade) FadeVolume(*bgm, level, fadeTime, GetNode(), nullptr);
    // The track is started even with music off, only muted, so that SetMusicOpen(true) can make it
    // heard.
    if (!canPlayMusic) bgm->SetMute(true);
}

void AudioManager::StopBGM(bool fade, float fadeTime) {
    reef::AudioSource* bgm = curAudioBGM.Get();
    if (!bgm) return;
    if (!fade) {
        bgm->Stop();
        curMusicName.clear();
        return;
    }
    // The fade may complete after the manager is gone, so the callback holds a handle it can test
    // and not a bare `this`.
    reef::Handle<AudioManager> self = this;
    FadeVolume(*bgm, 0, fadeTime, GetNode(), [self] {
        if (!self) return;
        if (reef::AudioSource* s = self->curAudioBGM.Get()) s->Stop();
        self->curMusicName.clear();
    });
}

void AudioManager::Play(std::string_view fileName, float volume, bool onlyOnceStay) {
    if (!canPlaySound || volumeSE <= 0) return;
    audioClip = reef::Resources::LoadAudio(ClipPath(PATH_SE, fileName));
    // A name without a clip has nothing to play and nothing to hold back.
    if (!audioClip) return;
    // The tag lives for the clip's length: after a 2 second clip starts, further calls with the
    // same name and this flag are dropped until OnUpdate has counted off 2 seconds.
    if (onlyOnceStay) {
        if (_cacheTags.find(fileName) != _cacheTags.end()) return;
        _cacheTags.emplace(std::string(fileName), static_cast<float>(audioClip->length));
    }
    reef::AudioSource* se = curAudioSE.Get();
    if (!se) return;
    se->PlayOneShot(audioClip, volume);
    // Keeps the latest end among overlapping effects: with a 3 second clip started at 10 and a 0.5
    // second one at 11, the value stays 13 and does not fall to 11.5.
    seBusyUntil_ = std::max(seBusyUntil_, reef::Time::UnscaledTime() + audioClip->length);
}

void AudioManager::PlayAtPoint(std::string_view fileName, reef::Vec3 position) {
    if (!canPlaySound || volumeSE <= 0) return;
    audioClip = reef::Resources::LoadAudio(ClipPath(PATH_SE, fileName));
    // Leaves seBusyUntil_ and the tags alone, so IsPlayingSE does not count these sounds.
    if (audioClip) reef::AudioSource::PlayClipAtPoint(audioClip, position, 1.0f);
}

// The name is taken by value because the routine resumes after the caller has returned, when a
// view could point at freed text.
reef::Routine AudioManager::DelayedPlay(float delay, std::string fileName, float volume) {
    co_await reef::WaitSeconds{delay};
    Play(fileName, volume, false);
}

reef::Routine AudioManager::DelayedPlayAtPoint(float delay, std::string fileName,
                                               reef::Vec3 position) {
    co_await reef::WaitSeconds{delay};
    PlayAtPoint(fileName, position);
}

void AudioManager::DelayPlay(float delayTime, std::string_view fileName, float volume) {
    // The switch is tested here and again in Play, so sound turned off during the delay also
    // silences the pending effect.
    if (canPlaySound) StartRoutine(DelayedPlay(delayTime, std::string(fileName), volume));
}

void AudioManager::DelayPlayAtPoint(float delayTime, std::string_view fileName,
                                    reef::Vec3 position) {
    if (canPlaySound) StartRoutine(DelayedPlayAtPoint(delayTime, std::string(fileName), position));
}

void AudioManager::PauseBGM() {
    volumeBGM = 1;
    if (reef::AudioSource* bgm = curAudioBGM.Get()) bgm->SetMute(true);
}

void AudioManager::RemuseBGM() {
    volumeBGM = 1;
    reef::AudioSource* bgm = curAudioBGM.Get();
    if (!bgm) return;
    if (!canPlayMusic) {
        bgm->SetMute(true);
        return;
    }
    bgm->SetMute(false);
    // Replaces whatever level PlayBGM had set; with music switched off the volume is left as it
    // was.
    bgm->SetVolume(kResumeVolume);
}

bool AudioManager::IsPlayingSE() const {
    reef::AudioSource* se = curAudioSE.Get();
    if (!se) return false;
    return se->IsPlaying() || reef::Time::UnscaledTime() < seBusyUntil_;
}

void AudioManager::Stop() {
    if (reef::AudioSource* se = curAudioSE.Get()) se->Stop();
    // Without this reset IsPlayingSE would go on reporting the stopped effects until their planned
    // end.
    seBusyUntil_ = 0;
    curMusicName.clear();
}

void AudioManager::OnUpdate() {
    if (_cacheTags.empty()) return;
    const float dt = reef::Time::DeltaTime();
    for (auto it = _cacheTags.begin(); it != _cacheTags.end();) {
        if (it->second >= 0) it->second -= dt;
        // erase returns the next entry; stepping on from an erased iterator would be invalid.
        it = it->second <= 0 ? _cacheTags.erase(it) : std::next(it);
    }
}
