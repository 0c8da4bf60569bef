// The SDL_mixer backend: every voice is a mixer channel playing a chunk decoded from the
// clip's bytes (decoded once per clip and kept while the clip lives); a long clip, held
// without its bytes, plays as the mixer's music stream read from its file as it plays.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace reef {

// Opens the default audio device; null (and a warning) when there is none.
std::unique_ptr<AudioBackend> OpenMixerAudio();

}  // namespace reef
