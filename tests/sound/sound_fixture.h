// A content folder of short WAV clips, the silent audio backend and an in-memory settings
// store, for tests of the audio manager.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_audio.h"
#include "platform/core/engine.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

namespace soundtest {

// Writes a mono 16-bit 8 kHz silent WAV of `seconds`.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    // An ofstream does not create missing folders, so the parent has to exist before the file is
    // opened.
    std::filesystem::create_directories(file.parent_path());
    // The cast drops a partial sample. A clip of 0.25 s becomes 2000 samples, or 4000 data bytes.
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Both helpers copy the value's bytes as they lie in memory, while RIFF fields are
    // little-endian, so they rely on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of fmt chunk, 8 of data
    // header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample; the three must agree with
    // 16-bit mono.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::vector<char> zeros(dataBytes, 0);
    out.write(zeros.data(), dataBytes);
}

class SoundTest : public ::testing::Test {
  protected:
    // Clip lengths in seconds.
    static constexpr double kClick = 0.25, kDrop = 0.5, kBgm = 4.0;

    void SetUp() override {
        // The process id and test name keep tests running in parallel out of each other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("fm_sound_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        WriteWav(root_ / "audio/se/click.wav", kClick);
        WriteWav(root_ / "audio/se/drop.wav", kDrop);
        WriteWav(root_ / "audio/bgm/bgm0.wav", kBgm);
        WriteWav(root_ / "audio/bgm/bgm1.wav", kBgm);
        reef::Resources::SetRoot(root_.string());
        reef::Settings::OpenInMemory();
        reef::Audio::SetBackend(std::make_unique<reef::SilentAudio>());
        // A fixed step makes Seconds advance simulated time in equal frames, whatever the speed of
        // the machine.
        engine_.SetFixedStep(1.0 / 60);
    }
    void TearDown() override {
        // The engine quits while audio, settings and resources are still up, and the folder goes
        // last, once nothing is rooted in it.
        engine_.Quit();
        reef::Audio::Shutdown();
        reef::Settings::Close();
        reef::Resources::SetRoot("");
        std::filesystem::remove_all(root_);
    }

    // Dereferences the current backend, so it needs the one SetUp installs and must not be used
    // after TearDown.
    reef::SilentAudio& Silent() { return *reef::SilentAudio::Current(); }
    // Names of the clips started since the last ClearRecords.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& r : Silent().Records()) names.push_back(r.clip);
        return names;
    }
    void Seconds(double s) { engine_.RunSeconds(s); }

    reef::Engine engine_;
    std::filesystem::path root_;
};

}  // namespace soundtest
