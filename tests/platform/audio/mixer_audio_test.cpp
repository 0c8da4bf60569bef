/*
 * Runs the SDL mixer backend directly through the AudioBackend interface, without sources or an
 * engine. Play returns a voice id, with 0 meaning that nothing started, and the other calls take
 * that id. Clips come either as bytes in memory or, for long sounds, as a path to stream from, and
 * both kinds must obey the same calls side by side.
 */
#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/audio/test_clips.h"
#include "platform/services/temp_dir.h"

using namespace reef;
using reef::testing::WavClip;

namespace {

// The mixer on SDL's dummy device: real decoding and channels, no sound card needed.
class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The driver must be chosen before the mixer opens, because SDL reads this variable when
        // it initialises audio. If opening fails, the skip leaves out the test body, but TearDown
        // still runs.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = OpenMixerAudio();
        if (!audio) GTEST_SKIP() << "no SDL audio driver";
    }
    void TearDown() override {
        // The backend goes first, as its cleanup still needs SDL running.
        audio.reset();
        SDL_Quit();
    }
    std::unique_ptr<AudioBackend> audio;
};

TEST_F(MixerAudioTest, PlaysOverlappingVoicesAndStopsThem) {
    auto clip = WavClip(5.0);
    VoiceId a = audio->Play(clip, 1.0f, true);
    VoiceId b = audio->Play(clip, 0.5f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->StopAll();
    EXPECT_FALSE(audio->IsPlaying(b));
    EXPECT_EQ(audio->Position(b), 0.0);
}

TEST_F(MixerAudioTest, MoreOneShotsThanChannelsStillStart) {
    auto clip = WavClip(5.0);
    int started = 0;
    // Each clip lasts five seconds, so the earlier ones are still sounding as the loop goes on,
    // and a late Play must still return an id other than 0.
    for (int i = 0; i < 48; ++i) started += audio->Play(clip, 1.0f, false) != 0;
    EXPECT_EQ(started, 48);
}

TEST_F(MixerAudioTest, UndecodableClipGivesNoVoice) {
    auto bad = std::make_shared<AudioClip>();
    bad->name = "bad";
    bad->bytes = {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
    EXPECT_EQ(audio->Play(bad, 1.0f, false), 0u);
    EXPECT_EQ(audio->Play(nullptr, 1.0f, false), 0u);
    EXPECT_FALSE(audio->IsPlaying(12345));
}

TEST_F(MixerAudioTest, ALongClipStreamsFromItsFileBesideTheChunks) {
    reef::testing::TempDir dir;
    auto wav = WavClip(kStreamedSeconds + 2);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before Play opens it.
    std::ofstream(dir / "music.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav->bytes.data()),
               static_cast<std::streamsize>(wav->bytes.size()));
    auto music = std::make_shared<AudioClip>();  // as Resources loads a long sound: no bytes
    music->name = "music";
    music->path = dir / "music.wav";
    music->length = wav->length;

    VoiceId m = audio->Play(music, 0.5f, true);
    VoiceId fx = audio->Play(WavClip(5.0), 1.0f, false);
    ASSERT_NE(m, 0u);
    ASSERT_NE(fx, 0u);
    EXPECT_NE(m, fx);
    EXPECT_TRUE(audio->IsPlaying(m));
    audio->SetVolume(m, 0.25f);
    audio->Stop(m);
    EXPECT_FALSE(audio->IsPlaying(m));
    EXPECT_TRUE(audio->IsPlaying(fx)) << "stopping the music leaves the chunks playing";
    // Played again it streams again; StopAll ends it too.
    VoiceId again = audio->Play(music, 1.0f, true);
    EXPECT_TRUE(audio->IsPlaying(again));
    // An ended id stays dead even when the same clip streams again.
    EXPECT_FALSE(audio->IsPlaying(m));
    audio->StopAll();
    EXPECT_FALSE(audio->IsPlaying(again));

    // The copy has no bytes either, so with a missing file there is nothing to play and Play
    // reports 0.
    auto gone = std::make_shared<AudioClip>(*music);
    gone->path = dir / "missing.wav";
    EXPECT_EQ(audio->Play(gone, 1.0f, true), 0u);
}

}  // namespace
