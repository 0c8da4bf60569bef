// Writes a mono buffer as a 16-bit PCM WAV file.
#pragma once

#include <string>

#include "synth.h"

namespace soundgen {

// Returns false when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& b);

}  // namespace soundgen
