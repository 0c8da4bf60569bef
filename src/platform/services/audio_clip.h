// A sound file loaded for playback, and the readers that find a file's length.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace reef {

// Sounds longer than this are streamed from their file while they play, not kept in memory.
inline constexpr double kStreamedSeconds = 10;

struct AudioClip {
    std::string name;            // file name without extension
    std::string path;            // the file on disk
    // The whole file, for the mixer to decode; empty for a long sound (longer than
    // kStreamedSeconds: music), which the mixer streams from `path` instead.
    std::vector<uint8_t> bytes;
    double length = 0;           // seconds; 0 when the file's length could not be read
    int channels = 0;
    int sampleRate = 0;
};

// What a file header tells about its sound.
struct AudioInfo {
    double length = 0;  // seconds
    int channels = 0;
    int sampleRate = 0;
};

// Reads a RIFF/WAVE file's format and data chunks; nothing when it is not a usable WAV.
std::optional<AudioInfo> ReadWavInfo(std::span<const uint8_t> bytes);
// Reads an Ogg Vorbis or Ogg Opus stream's header and last granule position.
std::optional<AudioInfo> ReadOggInfo(std::span<const uint8_t> bytes);

}  // namespace reef
