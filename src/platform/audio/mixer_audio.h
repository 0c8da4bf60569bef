// The SDL_mixer backend: every voice is a mixer channel playing a chunk decoded from the
// clip's bytes (decoded once per clip and kept while the clip lives); a long clip, held
// without its bytes, plays as the mixer's music stream read from its file as it plays.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace reef {

// Opens the default audio device; null when there is none, with a warning, or with the
// reason in `problem` when given (nothing logged: for an opening on another thread).
std::unique_ptr<AudioBackend> OpenMixerAudio(std::string* problem = nullptr);

}  // namespace reef
