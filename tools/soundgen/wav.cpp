/*
 * Writes the 44-byte header followed by the samples, with sizes computed up front from the sample
 * count so the file is produced in one forward pass.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {

namespace {

// Shifting out bytes lowest first gives the little-endian order WAV requires, whatever the host's
// own order.
void Put32(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer& b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(b.samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk and 8 for the data
    // chunk's header, plus the samples.
    Put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);         // fmt chunk size
    Put16(f, 1);          // PCM
    Put16(f, 1);          // mono
    Put32(f, kRate);      // sample rate
    Put32(f, kRate * 2);  // byte rate
    Put16(f, 2);          // block align
    Put16(f, 16);         // bits per sample
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    for (float s : b.samples) {
        // Clamping first keeps the value within int16_t, from -32767 to 32767; a sample of 1.5 is
        // written as 32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return std::fclose(f) == 0;
}

}  // namespace soundgen
