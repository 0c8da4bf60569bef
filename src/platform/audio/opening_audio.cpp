/*
 * Keeps the real device behind a future and routes calls by whether it has been taken over. While
 * over_ is false, plays go to silent_ and are remembered in early_; Take() then sets over_,
 * installs the device if there is one and restarts the early voices on it. Later plays go straight
 * to After(). Calls that change something poll the future through TakeDevice() first, while the
 * const queries only read the current state.
 */
#include "platform/audio/opening_audio.h"

#include <chrono>

#include "platform/core/log.h"

namespace reef {

namespace {
#ifdef __EMSCRIPTEN__
constexpr std::launch kOpenLaunch = std::launch::deferred;  // no threads there: opened on first use
#else
constexpr std::launch kOpenLaunch = std::launch::async;
#endif
}  // namespace

OpeningAudio::OpeningAudio(Opener open)
    : opening_(std::async(kOpenLaunch, [open = std::move(open)] {
          Result r;
          r.device = open(&r.problem);
          return r;
      })) {}

OpeningAudio::~OpeningAudio() {
    // get() leaves the future invalid, so there is something to wait for only if the result was
    // never taken.
    if (opening_.valid()) opening_.wait();
}

void OpeningAudio::Wait() {
    // A future's result can be fetched only once; over_ guards against a second get().
    if (over_) return;
    Take(opening_.get());
}

void OpeningAudio::TakeDevice() {
    if (over_) return;
    // A deferred opening (no threads) runs now, on first use.
    if (opening_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    Take(opening_.get());
}

void OpeningAudio::Take(Result result) {
    over_ = true;
    device_ = std::move(result.device);
    if (!device_) {
        if (!result.problem.empty()) Log::Warning("audio: {}; sound is off", result.problem);
        Log::Info("audio: silent");
        return;  // the early voices play on silently
    }
    Log::Info("audio: {}", device_->Name());
    // What the game started while the device opened starts now, from the beginning.
    for (Early& e : early_) {
        // A voice that ended or was stopped during the opening keeps device 0, which reads as not
        // playing from now on.
        if (!silent_.IsPlaying(e.silent)) continue;
        e.device = device_->Play(e.clip, silent_.VoiceVolume(e.silent), e.loop);
        silent_.Stop(e.silent);
    }
}

OpeningAudio::Early* OpeningAudio::FindEarly(VoiceId voice) {
    // Silent voice 3 is handed out as 0x80000003; clearing the top bit gives 3 again.
    if (!(voice & kEarlyVoice)) return nullptr;
    for (Early& e : early_)
        if (e.silent == (voice & ~kEarlyVoice)) return &e;
    return nullptr;
}

const OpeningAudio::Early* OpeningAudio::FindEarly(VoiceId voice) const {
    return const_cast<OpeningAudio*>(this)->FindEarly(voice);
}

VoiceId OpeningAudio::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    TakeDevice();
    if (over_) return After().Play(clip, volume, loop);
    VoiceId v = silent_.Play(clip, volume, loop);  // a new id each time
    if (v == 0) return 0;
    early_.push_back({v, 0, clip, loop});
    return v | kEarlyVoice;
}

void OpeningAudio::Stop(VoiceId voice) {
    TakeDevice();
    if (Early* e = FindEarly(voice)) {
        // During the opening this is what keeps Take() from starting the voice on the device.
        silent_.Stop(e->silent);
        if (device_ && e->device) device_->Stop(e->device);
        return;
    }
    // Without a device, later voices go on with silent_'s counter, so their plain ids do not
    // repeat an early voice's number.
    if (over_ && !(voice & kEarlyVoice)) After().Stop(voice);
}

void OpeningAudio::SetVolume(VoiceId voice, float volume) {
    TakeDevice();
    if (Early* e = FindEarly(voice)) {
        silent_.SetVolume(e->silent, volume);
        if (device_ && e->device) device_->SetVolume(e->device, volume);
        return;
    }
    if (over_ && !(voice & kEarlyVoice)) After().SetVolume(voice, volume);
}

bool OpeningAudio::IsPlaying(VoiceId voice) const {
    if (const Early* e = FindEarly(voice))
        return device_ ? e->device != 0 && device_->IsPlaying(e->device) : silent_.IsPlaying(e->silent);
    return over_ && !(voice & kEarlyVoice) && After().IsPlaying(voice);
}

double OpeningAudio::Position(VoiceId voice) const {
    if (const Early* e = FindEarly(voice))
        return device_ ? (e->device ? device_->Position(e->device) : 0) : silent_.Position(e->silent);
    return over_ && !(voice & kEarlyVoice) ? After().Position(voice) : 0;
}

void OpeningAudio::StopAll() {
    TakeDevice();
    silent_.StopAll();
    if (device_) device_->StopAll();
}

const char* OpeningAudio::Name() const {
    if (!over_) return "opening";
    return After().Name();
}

}  // namespace reef
