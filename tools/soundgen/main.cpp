// fm_soundgen: writes the game's music and sound effects as 16-bit 44.1 kHz WAV files.
// Usage: fm_soundgen OUT_DIR   (writes OUT_DIR/audio/bgm/bgm0.wav and OUT_DIR/audio/se/*.wav)
#include <cstdio>
#include <filesystem>

#include "effects.h"
#include "music.h"
#include "wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fm_soundgen OUT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    std::error_code ec;
    fs::create_directories(root / "audio/bgm", ec);
    fs::create_directories(root / "audio/se", ec);
    bool ok = soundgen::WriteWav((root / "audio/bgm/bgm0.wav").string(), soundgen::BuildMusic());
    for (const soundgen::Effect& e : soundgen::BuildEffects())
        ok = soundgen::WriteWav((root / "audio/se" / (e.name + ".wav")).string(), e.sound) && ok;
    if (!ok) {
        std::fprintf(stderr, "fm_soundgen: cannot write under %s\n", root.string().c_str());
        return 1;
    }
    return 0;
}
