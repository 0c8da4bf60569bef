// The game's loudest overlap: the music and every sound effect started in the same instant,
// each at full volume, mixed by the real mixer into SDL's file-writing audio device. Every
// sample of the mix stays below full scale.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "content/content_files.h"
#include "platform/audio/mixer_audio.h"
#include "platform/services/audio_clip.h"
#include "platform/services/temp_dir.h"

namespace {

std::shared_ptr<const reef::AudioClip> ClipOf(const std::filesystem::path& file) {
    auto c = std::make_shared<reef::AudioClip>();
    c->name = file.stem().string();
    c->length = 1;
    const std::string bytes = content_test::ReadFile(file);
    c->bytes.assign(bytes.begin(), bytes.end());
    return c;
}

TEST(SoundMix, TheLoudestOverlapNeverReachesFullScale) {
    reef::testing::TempDir dir;
    const std::string out = dir / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    std::vector<std::shared_ptr<const reef::AudioClip>> clips = {
        ClipOf(content_test::ContentDir() / "audio/bgm/bgm0.wav")};
    for (const auto& e : std::filesystem::directory_iterator(content_test::ContentDir() / "audio/se"))
        clips.push_back(ClipOf(e.path()));
    ASSERT_GE(clips.size(), 11u) << "the music and the ten effects";
    {
        std::unique_ptr<reef::AudioBackend> audio = reef::OpenMixerAudio();
        if (!audio) GTEST_SKIP() << "no SDL disk audio driver";
        for (const auto& clip : clips) ASSERT_NE(audio->Play(clip, 1.0f, false), 0u) << clip->name;
        // The effects last under a second; the disk device mixes in real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    }
    SDL_Quit();
    unsetenv("SDL_DISKAUDIOFILE");
    const std::string raw = content_test::ReadFile(out);
    const size_t n = raw.size() / sizeof(float);
    ASSERT_GT(n, 44100u) << "a second of stereo float samples";
    const float* s = reinterpret_cast<const float*>(raw.data());
    float peak = 0;
    size_t clipped = 0;
    for (size_t i = 0; i < n; ++i) {
        peak = std::max(peak, std::fabs(s[i]));
        clipped += std::fabs(s[i]) >= 1.0f;
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_LT(peak, 0.9f) << "about −1 dBFS at most";
    EXPECT_GT(peak, 0.5f) << "the overlap is loud: the test measures the mix, not silence";
}

}  // namespace
