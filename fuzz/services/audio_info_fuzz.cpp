// Fuzzes the WAV and Ogg header readers: they must stay inside the bytes they are given
// and report only sane lengths.
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/services/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    for (auto info : {reef::ReadWavInfo(bytes), reef::ReadOggInfo(bytes)}) {
        if (info && (!std::isfinite(info->length) || info->length < 0)) __builtin_trap();
    }
    return 0;
}
