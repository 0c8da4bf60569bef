#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/peak_limiter.h"
#include "platform/core/log.h"

namespace reef {

namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 128;

class MixerAudio final : public AudioBackend {
  public:
    MixerAudio() {
        owner_.assign(kStartChannels, 0);
        // Mixed in floating point, the sum of the voices keeps its peaks above full scale for
        // the limiter to bring down; a device that took another format clips as SDL does.
        int rate = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_F32SYS) {
            limiter_.emplace(rate);
            channels_ = channels;
            Mix_SetPostMix(&MixerAudio::LimitMix, this);
        } else {
            Log::Warning("audio: the device mixes in format {:#x}, not floating point: loud overlaps clip",
                         format);
        }
    }
    ~MixerAudio() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltMusic();
        if (stream_) Mix_FreeMusic(stream_);
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        if (clip && clip->bytes.empty() && !clip->path.empty()) return PlayMusic(clip, volume, loop);
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return 0;
        // The last argument counts repeats after the first play: -1 loops forever, 0 plays once.
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // Channels double from 32 to 64 to 128; a clip is refused only when all 128 are busy.
        if (ch < 0 && static_cast<int>(owner_.size()) < kMaxChannels) {
            // Every channel is busy: overlapping one-shots get more channels.
            owner_.resize(std::min<size_t>(owner_.size() * 2, kMaxChannels), 0);
            Mix_AllocateChannels(static_cast<int>(owner_.size()));
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0) {
            Log::Warning("audio: no free channel for \"{}\"", clip->name);
            return 0;
        }
        // A channel keeps the volume of its previous voice, so it is set on every start.
        Mix_Volume(ch, ToMixVolume(volume));
        VoiceId id = ++nextId_;
        // Taking the channel over also ends the previous voice's claim: its entry in voices_ may
        // linger, but ChannelOf() now gives -1 for it.
        owner_[ch] = id;
        voices_[id] = {ch, SDL_GetTicks64(), clip->length, loop};
        Prune();
        return id;
    }

    void Stop(VoiceId voice) override {
        // musicVoice_ is 0 when no stream voice exists, so voice 0 has to be ruled out before
        // comparing.
        if (voice != 0 && voice == musicVoice_) {
            Mix_HaltMusic();
            musicVoice_ = 0;
            return;
        }
        if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
        voices_.erase(voice);
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (voice != 0 && voice == musicVoice_) Mix_VolumeMusic(ToMixVolume(volume));
        // The music voice is not in voices_, so for it ChannelOf() gives -1 and no channel is
        // changed.
        if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }
    bool IsPlaying(VoiceId voice) const override {
        if (voice != 0 && voice == musicVoice_) return Mix_PlayingMusic() != 0;
        int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Playing(ch);
    }
    double Position(VoiceId voice) const override {
        // This check also makes the lookup below valid: a playing voice is either the music voice
        // or has an entry in voices_.
        if (!IsPlaying(voice)) return 0;
        const Voice& v = voice == musicVoice_ ? music_ : voices_.at(voice);
        double t = (SDL_GetTicks64() - v.startTicks) / 1000.0;
        // Position is clock time since the start, wrapped for loops: 7.5 s into a looping 3 s clip
        // reads 1.5. A length of 0 skips the wrap, as fmod by zero gives NaN.
        return v.loop && v.length > 0 ? std::fmod(t, v.length) : t;
    }
    void StopAll() override {
        Mix_HaltMusic();
        musicVoice_ = 0;
        // Channel -1 means all channels. The decoded chunks and the loaded stream are kept, so
        // later plays need not load them again.
        Mix_HaltChannel(-1);
        voices_.clear();
        std::fill(owner_.begin(), owner_.end(), 0);
    }
    const char* Name() const override { return "sdl_mixer"; }

  private:
    struct Voice {
        int channel;
        uint64_t startTicks;
        double length;
        bool loop;
    };
    // The weak pointer does not keep the clip alive; it tells whether the clip at this address is
    // still the one that was decoded.
    struct ChunkEntry {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk;
    };

    static int ToMixVolume(float v) {
        // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel still playing this voice, or -1 (channels are reused by later voices).
    int ChannelOf(VoiceId voice) const {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return -1;
        int ch = it->second.channel;
        return owner_[ch] == voice ? ch : -1;
    }

    // Drops bookkeeping of voices whose channel went to another voice or fell silent.
    void Prune() {
        // With 32 channels the sweep starts at 64 entries. A voice survives only if it owns its
        // channel, so at most one per channel remains.
        if (voices_.size() < owner_.size() * 2) return;
        std::erase_if(voices_, [&](const auto& kv) {
            return owner_[kv.second.channel] != kv.first || !Mix_Playing(kv.second.channel);
        });
    }

    // A long clip streams from its file as the mixer's one music stream; a second one
    // takes the stream over.
    VoiceId PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
        // Replaying the same clip reuses the loaded stream. After a failed load streamClip_ still
        // names the clip, so playing it again returns 0 without a second attempt or warning.
        if (streamClip_.lock() != clip) {
            Mix_HaltMusic();
            if (stream_) Mix_FreeMusic(stream_);
            stream_ = Mix_LoadMUS(clip->path.c_str());
            streamClip_ = clip;
            if (!stream_) {
                Log::Warning("audio: cannot stream \"{}\": {}", clip->name, Mix_GetError());
                return 0;
            }
        }
        // Unlike Mix_PlayChannel, Mix_PlayMusic counts plays, so 1 means once.
        if (!stream_ || Mix_PlayMusic(stream_, loop ? -1 : 1) != 0) return 0;
        Mix_VolumeMusic(ToMixVolume(volume));
        // The id of a stream voice replaced here matches nothing any more and reads as not
        // playing.
        musicVoice_ = ++nextId_;
        music_ = {-1, SDL_GetTicks64(), clip->length, loop};
        return musicVoice_;
    }

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->bytes.empty()) return nullptr;
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) {
            if (it->second.clip.lock() == clip) return it->second.chunk;
            // A new clip at the address of a freed one: decode again.
            Mix_FreeChunk(it->second.chunk);
            chunks_.erase(it);
        }
        // Reads the clip's bytes in place without copying, so it must be closed before they can go
        // away.
        SDL_RWops* rw =
            SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
        // Closed here: SDL_mixer leaks the stream on some decode failures when asked to free it.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) {
            Log::Warning("audio: cannot decode \"{}\": {}", clip->name, Mix_GetError());
            return nullptr;
        }
        chunks_[clip.get()] = {clip, chunk};
        return chunk;
    }

    // On the audio thread, after every voice and the music are summed.
    static void SDLCALL LimitMix(void* self, Uint8* stream, int bytes) {
        auto* audio = static_cast<MixerAudio*>(self);
        const int frames = bytes / static_cast<int>(sizeof(float) * audio->channels_);
        audio->limiter_->Process(reinterpret_cast<float*>(stream), frames, audio->channels_);
    }

    std::optional<PeakLimiter> limiter_;  // touched only by LimitMix once installed
    int channels_ = 2;
    std::vector<VoiceId> owner_;  // voice on each channel
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, ChunkEntry> chunks_;
    VoiceId nextId_ = 0;
    Mix_Music* stream_ = nullptr;  // the music stream, of streamClip_
    std::weak_ptr<const AudioClip> streamClip_;
    VoiceId musicVoice_ = 0;  // the voice playing the stream
    Voice music_{};
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerAudio(std::string* problem) {
    auto refuse = [problem](std::string why) -> std::unique_ptr<AudioBackend> {
        if (problem)
            *problem = std::move(why);
        else
            Log::Warning("audio: {}; sound is off", why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return refuse(std::string("no audio device (") + SDL_GetError() + ")");
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return refuse(std::move(why));
    }
    Mix_AllocateChannels(kStartChannels);
    return std::make_unique<MixerAudio>();
}

}  // namespace reef
