#include "platform/audio/opening_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_audio.h"
#include "platform/audio/test_clips.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace reef;
using reef::testing::MakeClip;
using reef::testing::WavClip;

namespace {

// The device the opening thread hands over: a silent backend, so what reaches it can be
// read. The test decides when the opening ends (no waiting on the clock).
struct Device {
    std::promise<void> release;
    SilentAudio* opened = nullptr;  // the device, once handed over

    OpeningAudio::Opener Opener(bool works, std::string problem = {}) {
        return [this, works, problem, gate = release.get_future().share()](std::string* why) mutable
               -> std::unique_ptr<AudioBackend> {
            gate.wait();
            if (!works) {
                *why = problem;
                return nullptr;
            }
            auto d = std::make_unique<SilentAudio>();
            opened = d.get();
            return d;
        };
    }
};

class OpeningAudioTest : public ::testing::Test {
  protected:
    Engine engine;  // the clock silent voices run on
    std::shared_ptr<const AudioClip> music = MakeClip("bgm0", 30.0);
    std::shared_ptr<const AudioClip> click = MakeClip("click", 0.25);
    std::shared_ptr<const AudioClip> coin = MakeClip("coin", 5.0);
    Device device;
};

TEST_F(OpeningAudioTest, WhatStartedWhileOpeningPlaysOnTheDeviceUnderTheSameIds) {
    LogCapture log;
    OpeningAudio audio(device.Opener(true));
    EXPECT_STREQ(audio.Name(), "opening");

    VoiceId bgm = audio.Play(music, 0.5f, true);
    VoiceId shortFx = audio.Play(click, 1.0f, false);
    VoiceId stopped = audio.Play(coin, 1.0f, false);
    VoiceId fx = audio.Play(coin, 1.0f, false);
    ASSERT_NE(bgm, 0u);
    EXPECT_TRUE(bgm & OpeningAudio::kEarlyVoice);
    audio.Stop(stopped);
    audio.SetVolume(bgm, 0.25f);  // the volume it has when the device comes counts
    EXPECT_TRUE(audio.IsPlaying(bgm)) << "running silently on the clock meanwhile";
    engine.RunSeconds(1.0);  // the click is over by then
    EXPECT_NEAR(audio.Position(bgm), 1.0, 1e-6);
    audio.Update();
    EXPECT_FALSE(audio.Opened()) << "still opening: nothing taken over";

    device.release.set_value();
    audio.Wait();
    EXPECT_TRUE(audio.Opened());
    EXPECT_STREQ(audio.Name(), "silent");  // the device's own name
    EXPECT_TRUE(log.Contains(LogLevel::Info, "audio: silent"));

    // Only the voices still playing reached the device: the music and the long one-shot.
    ASSERT_NE(device.opened, nullptr);
    const auto& played = device.opened->Records();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "bgm0");
    EXPECT_TRUE(played[0].loop);
    EXPECT_FLOAT_EQ(played[0].volume, 0.25f);
    EXPECT_EQ(played[1].clip, "coin");
    EXPECT_FALSE(played[1].loop);

    // The ids handed out before now name the device's voices.
    EXPECT_TRUE(audio.IsPlaying(bgm));
    EXPECT_NEAR(audio.Position(bgm), 0.0, 1e-6) << "started again from the beginning";
    EXPECT_TRUE(audio.IsPlaying(fx));
    EXPECT_FALSE(audio.IsPlaying(shortFx));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    audio.SetVolume(bgm, 0.75f);
    EXPECT_EQ(device.opened->PlayingCount(), 2);
    audio.Stop(fx);
    EXPECT_FALSE(audio.IsPlaying(fx));
    EXPECT_EQ(device.opened->PlayingCount(), 1);

    // New voices come from the device itself, never meeting the early ids.
    VoiceId later = audio.Play(click, 1.0f, false);
    ASSERT_NE(later, 0u);
    EXPECT_FALSE(later & OpeningAudio::kEarlyVoice);
    EXPECT_TRUE(audio.IsPlaying(later));
    EXPECT_EQ(device.opened->Records().size(), 3u);
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(bgm));
    EXPECT_EQ(device.opened->PlayingCount(), 0);
}

TEST_F(OpeningAudioTest, TheDeviceIsTakenOverByTheFrameStepWithoutAnyCall) {
    OpeningAudio audio(device.Opener(true));
    VoiceId bgm = audio.Play(music, 1.0f, true);
    device.release.set_value();
    // The opening thread ends on its own time; the frame step takes it in once it has.
    while (!audio.Opened()) audio.Update();
    ASSERT_NE(device.opened, nullptr);
    ASSERT_EQ(device.opened->Records().size(), 1u);
    EXPECT_TRUE(audio.IsPlaying(bgm));
}

TEST_F(OpeningAudioTest, NoDeviceLeavesTheSoundOffAndSaysWhy) {
    LogCapture log;
    OpeningAudio audio(device.Opener(false, "cannot open the audio device (no card)"));
    VoiceId bgm = audio.Play(music, 1.0f, true);
    VoiceId fx = audio.Play(click, 1.0f, false);
    device.release.set_value();
    audio.Wait();
    EXPECT_TRUE(audio.Opened());
    EXPECT_STREQ(audio.Name(), "silent");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot open the audio device (no card); sound is off"));

    // The game goes on as with the silent backend: the music runs on the clock, ids hold.
    engine.RunSeconds(0.5);
    EXPECT_TRUE(audio.IsPlaying(bgm));
    EXPECT_NEAR(audio.Position(bgm), 0.5, 1e-6);
    EXPECT_FALSE(audio.IsPlaying(fx));
    VoiceId later = audio.Play(coin, 1.0f, false);
    EXPECT_NE(later, 0u);
    EXPECT_TRUE(audio.IsPlaying(later));
    audio.Stop(bgm);
    EXPECT_FALSE(audio.IsPlaying(bgm));
    EXPECT_TRUE(audio.IsPlaying(later));
}

TEST_F(OpeningAudioTest, AnAudioSourceStartedBeforeTheDeviceKeepsControllingItsMusic) {
    Audio::SetBackend(std::make_unique<OpeningAudio>(device.Opener(true)));
    auto* source = Node::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();  // the scene's first frame asks for its music
    engine.RunSeconds(0.1);
    device.release.set_value();
    static_cast<OpeningAudio&>(Audio::Backend()).Wait();
    ASSERT_NE(device.opened, nullptr);
    ASSERT_EQ(device.opened->Records().size(), 1u);
    EXPECT_EQ(device.opened->Records()[0].clip, "bgm0");
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(true);
    EXPECT_EQ(device.opened->PlayingCount(), 1) << "muted music plays on silently";
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.opened->PlayingCount(), 0);
    Audio::Shutdown();
}

TEST_F(OpeningAudioTest, ShutDownWhileStillOpeningWaitsForTheOpeningAndClosesTheDevice) {
    auto audio = std::make_unique<OpeningAudio>(device.Opener(true));
    audio->Play(music, 1.0f, true);
    device.release.set_value();
    audio.reset();  // waits for the thread; the device it made is closed with it (no leak)
    EXPECT_NE(device.opened, nullptr);
}

// The real mixer opened on the opening thread (SDL's dummy device), then used from this one.
TEST(OpeningMixerAudioTest, TheMixerOpensOnAThreadAndPlaysHere) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetMainReady();
    SDL_Init(0);
    {
        Engine engine;
        auto tone = WavClip(1.0);

        OpeningAudio audio([](std::string* problem) { return OpenMixerAudio(problem); });
        VoiceId early = audio.Play(tone, 1.0f, true);
        audio.Wait();
        if (std::string(audio.Name()) != "sdl_mixer") GTEST_SKIP() << "no SDL dummy audio driver";
        EXPECT_TRUE(audio.IsPlaying(early));
        VoiceId later = audio.Play(tone, 1.0f, false);
        EXPECT_TRUE(audio.IsPlaying(later));
        audio.StopAll();
        EXPECT_FALSE(audio.IsPlaying(early));
    }
    SDL_Quit();
}

}  // namespace
