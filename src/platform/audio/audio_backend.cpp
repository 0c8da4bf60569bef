/*
 * Holds the one backend in a function-local static. SetBackend() stops the old backend's voices
 * before replacing it, and Update() skips an empty slot instead of making a silent backend.
 */
#include "platform/audio/audio_backend.h"

#include "platform/audio/silent_audio.h"

namespace reef {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

AudioBackend& Audio::Backend() {
    auto& b = Slot();
    if (!b) b = std::make_unique<SilentAudio>();
    return *b;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (Slot()) Slot()->StopAll();
    Slot() = std::move(backend);
}

void Audio::Update() {
    if (Slot()) Slot()->Update();
}

void Audio::Shutdown() { SetBackend(nullptr); }

}  // namespace reef
