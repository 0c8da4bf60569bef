/*
 * Works out a sound's channels, sample rate and length from the bytes of a WAV or Ogg file,
 * without decoding the audio. The WAV reader walks the chunks until it has both the format and the
 * data size, then turns that size into seconds. The Ogg reader takes the clock rate from the first
 * page and walks on to the last position stamped on the same stream. Both step by lengths written
 * in the file, so these are compared with the bytes at hand before anything behind them is read.
 */
#include "platform/services/audio_clip.h"

#include <cstring>

namespace reef {
namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) {
    // The top byte is widened before its shift: as a plain int, 128 or more shifted by 24 would
    // run into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Le64(const uint8_t* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }
// Has no length check of its own; the caller first makes sure that as many bytes as the tag has
// are there.
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, std::strlen(tag)) == 0; }

}  // namespace

std::optional<AudioInfo> ReadWavInfo(std::span<const uint8_t> b) {
    if (b.size() < 12 || !Tag(b.data(), "RIFF") || !Tag(b.data() + 8, "WAVE")) return std::nullopt;
    uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0;
    bool haveFmt = false;
    std::optional<uint64_t> dataSize;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint8_t* chunk = b.data() + at;
        const uint64_t size = Le32(chunk + 4);
        const uint64_t avail = b.size() - at - 8;
        if (Tag(chunk, "fmt ") && size >= 16 && avail >= 16) {
            format = Le16(chunk + 8);
            channels = Le16(chunk + 10);
            rate = Le32(chunk + 12);
            byteRate = Le32(chunk + 16);
            blockAlign = Le16(chunk + 20);
            haveFmt = true;
        } else if (Tag(chunk, "data")) {
            // A file cut short (or written with a streaming size) holds what is there.
            dataSize = size < avail ? size : avail;
        }
        // The two chunks may come in either order, so the walk goes on until both are seen.
        if (haveFmt && dataSize) break;
        // A 5-byte chunk moves the position by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFmt || !dataSize || channels == 0 || rate == 0) return std::nullopt;
    AudioInfo info;
    info.channels = static_cast<int>(channels);
    info.sampleRate = static_cast<int>(rate);
    const bool pcm = format == 1 || format == 3 || format == 0xFFFE;
    if (pcm && blockAlign > 0) {
        // The integer division drops an incomplete last frame: 10 bytes in 4-byte frames count as
        // 2 frames.
        info.length = static_cast<double>(*dataSize / blockAlign) / rate;
    } else if (byteRate > 0) {
        info.length = static_cast<double>(*dataSize) / byteRate;
    } else {
        return std::nullopt;
    }
    return info;
}

std::optional<AudioInfo> ReadOggInfo(std::span<const uint8_t> b) {
    AudioInfo info;
    uint32_t serial = 0;
    uint64_t preSkip = 0, granuleRate = 0;
    std::optional<uint64_t> lastGranule;
    bool first = true;
    // Walk the pages in order; a damaged tail ends the walk with what was read.
    for (size_t at = 0; at + 27 <= b.size();) {
        const uint8_t* page = b.data() + at;
        if (!Tag(page, "OggS")) break;
        const size_t segments = page[26];
        if (at + 27 + segments > b.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += page[27 + i];
        const uint8_t* payload = page + 27 + segments;
        const size_t avail = b.size() - (at + 27 + segments);
        if (first) {
            first = false;
            serial = Le32(page + 14);
            // body is what the page claims to hold and avail what the file really has; the header
            // fields are read only when both are long enough.
            if (avail >= 16 && body >= 16 && payload[0] == 1 && Tag(payload + 1, "vorbis")) {
                info.channels = payload[11];
                info.sampleRate = static_cast<int>(Le32(payload + 12));
                granuleRate = static_cast<uint64_t>(info.sampleRate);
            } else if (avail >= 19 && body >= 19 && Tag(payload, "OpusHead")) {
                info.channels = payload[9];
                preSkip = Le16(payload + 10);
                info.sampleRate = static_cast<int>(Le32(payload + 12));
                granuleRate = 48000;  // Opus granules always count 48 kHz samples
            } else {
                return std::nullopt;
            }
        }
        const uint64_t granule = Le64(page + 6);
        // A granule of all ones means that no packet ends on this page, so it carries no position.
        // Pages of other streams in the file are passed over by their serial.
        if (Le32(page + 14) == serial && granule != ~uint64_t{0}) lastGranule = granule;
        // The position of a page cut short has already been counted; only the step past it is
        // impossible.
        if (body > avail) break;
        at += 27 + segments + body;
    }
    if (first || granuleRate == 0 || info.channels == 0 || !lastGranule) return std::nullopt;
    // The comparison keeps the unsigned subtraction from wrapping. For Opus, a last granule of
    // 480312 with a pre-skip of 312 gives 480000 / 48000 = 10 seconds.
    info.length =
        *lastGranule > preSkip ? static_cast<double>(*lastGranule - preSkip) / granuleRate : 0;
    return info;
}

}  // namespace reef
