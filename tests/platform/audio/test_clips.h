// Clips for the audio tests: a clip with bytes that only the silent backend plays, and a WAV
// of silence that the mixer decodes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/services/audio_clip.h"

namespace reef::testing {

inline std::shared_ptr<const AudioClip> MakeClip(const char* name, double length) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    c->bytes = {1, 2, 3};
    return c;
}

// A mono 16-bit WAV of `seconds` of silence.
inline std::shared_ptr<const AudioClip> WavClip(double seconds) {
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t data = samples * 2;
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->length = seconds;
    auto& b = c->bytes;
    auto put = [&](const void* p, size_t n) {
        b.insert(b.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4), u32(36 + data), put("WAVE", 4), put("fmt ", 4), u32(16);
    u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    put("data", 4), u32(data);
    b.resize(b.size() + data, 0);
    return c;
}

}  // namespace reef::testing
