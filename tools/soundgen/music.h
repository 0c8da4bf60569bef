// The looping background tune "bgm0".
#pragma once

#include "synth.h"

namespace soundgen {

// 16 bars at 135 BPM (about 28 s); notes that ring past the end wrap to the start, so
// the file loops without a seam.
Buffer BuildMusic();

}  // namespace soundgen
