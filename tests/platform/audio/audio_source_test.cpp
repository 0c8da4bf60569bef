/*
 * Drives AudioSource against a silent backend and reads back what reached it. Voices there advance
 * with the engine's clock, so RunSeconds moves playback on without real waiting. Two views of the
 * backend are used: Records keeps an entry for each started voice even after it ends, while
 * PlayingCount tells how many are sounding now. A source's own clip and its one-shots are separate
 * voices, and IsPlaying and Time speak only of the clip.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/silent_audio.h"
#include "platform/audio/test_clips.h"
#include "platform/core/engine.h"

using namespace reef;
using reef::testing::MakeClip;

namespace {

// The members are built before SetUp and destroyed after TearDown, so the engine and its nodes
// still exist when the backend is shut down.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { Audio::SetBackend(std::make_unique<SilentAudio>()); }
    void TearDown() override { Audio::Shutdown(); }
    // Dereferences the current backend unchecked, so call it only between SetUp and TearDown.
    SilentAudio& Silent() { return *SilentAudio::Current(); }
    AudioSource* NewSource() { return Node::Create("speaker")->AddComponent<AudioSource>(); }

    Engine engine;
    std::shared_ptr<const AudioClip> music = MakeClip("bgm0", 2.0);
    std::shared_ptr<const AudioClip> click = MakeClip("click", 0.25);
};

TEST_F(AudioSourceTest, LoopingMusicKeepsPlayingAndItsTimeWraps) {
    AudioSource* s = NewSource();
    s->SetClip(music);
    s->SetLoop(true);
    s->Play();
    engine.RunSeconds(2.5);
    EXPECT_TRUE(s->IsPlaying());
    // 2.5 seconds into a 2-second loop is 0.5 seconds into the second round.
    EXPECT_NEAR(s->Time(), 0.5, 1e-6);
    ASSERT_EQ(Silent().Records().size(), 1u);
    EXPECT_EQ(Silent().Records()[0].clip, "bgm0");
    EXPECT_TRUE(Silent().Records()[0].loop);
}

TEST_F(AudioSourceTest, ClipWithoutLoopEndsAfterItsLength) {
    AudioSource* s = NewSource();
    s->SetClip(music);
    s->Play();
    engine.RunSeconds(1.9);
    EXPECT_TRUE(s->IsPlaying());
    engine.RunSeconds(0.2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeAppliesLive) {
    AudioSource* s = NewSource();
    s->SetClip(music);
    s->SetLoop(true);
    s->SetVolume(0.6f);
    s->Play();
    EXPECT_FLOAT_EQ(Silent().Records()[0].volume, 0.6f);
    s->SetMute(true);
    s->PlayOneShot(click, 0.5f);
    EXPECT_FLOAT_EQ(Silent().Records()[1].volume, 0.0f) << "one-shots of a muted source are silent";
    EXPECT_TRUE(s->IsPlaying());
    s->SetMute(false);
    s->SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    // The music and the one-shot both still count, since muting only takes the volume to zero and
    // no engine time has passed to end the click.
    EXPECT_EQ(Silent().PlayingCount(), 2);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
    AudioSource* s = NewSource();
    s->PlayOneShot(click);
    s->PlayOneShot(click, 0.5f);
    s->PlayOneShot(music);
    EXPECT_EQ(Silent().PlayingCount(), 3);
    EXPECT_FALSE(s->IsPlaying()) << "one-shots are not the source's clip";
    // Half a second outlasts both 0.25-second clicks but not the 2-second music, which leaves one
    // voice for Stop to end.
    engine.RunSeconds(0.5);
    EXPECT_EQ(Silent().PlayingCount(), 1);
    s->Stop();
    EXPECT_EQ(Silent().PlayingCount(), 0);
    const auto& r = Silent().Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_FLOAT_EQ(r[1].volume, 0.5f);
    EXPECT_FALSE(r[0].loop);
}

TEST_F(AudioSourceTest, PlayRestartsAndChangingTheClipStopsIt) {
    AudioSource* s = NewSource();
    s->SetClip(music);
    s->Play();
    engine.RunSeconds(1.0);
    s->Play();
    EXPECT_NEAR(s->Time(), 0.0, 1e-6);
    s->SetClip(click);
    EXPECT_FALSE(s->IsPlaying());
    s->SetClip(nullptr);
    s->Play();  // nothing to play: no record, no crash
    // The two records are the two Play calls with music set; a restart starts a new voice, while
    // changing the clip starts none.
    EXPECT_EQ(Silent().Records().size(), 2u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheNodeStopsItsSound) {
    AudioSource* a = NewSource();
    a->SetClip(music);
    a->SetLoop(true);
    a->Play();
    a->GetNode()->SetActive(false);
    EXPECT_EQ(Silent().PlayingCount(), 0);

    AudioSource* b = NewSource();
    b->PlayOneShot(music);
    Node::Destroy(b->GetNode());
    // One frame is stepped before counting, which gives the requested destroy a chance to take
    // effect.
    engine.Step(1 / 60.0);
    EXPECT_EQ(Silent().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, CopiesTakeSettingsButNotVoices) {
    AudioSource* s = NewSource();
    s->SetClip(music);
    s->SetLoop(true);
    s->SetVolume(0.3f);
    s->Play();
    Node* copy = Node::Instantiate(*s->GetNode());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Clip(), music);
    EXPECT_TRUE(c->Loop());
    EXPECT_FLOAT_EQ(c->Volume(), 0.3f);
    EXPECT_FALSE(c->IsPlaying());
    // If the copy had taken over the original's voice id, this call would silence the original.
    c->Stop();
    EXPECT_TRUE(s->IsPlaying()) << "stopping the copy leaves the original playing";
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOnceAndTheBackendRecordsIt) {
    AudioSource::PlayClipAtPoint(click, {10, 20, 0}, 0.8f);
    AudioSource::PlayClipAtPoint(nullptr, {}, 1.0f);
    ASSERT_EQ(Silent().Records().size(), 1u);
    EXPECT_EQ(Silent().Records()[0].clip, "click");
    EXPECT_FLOAT_EQ(Silent().Records()[0].volume, 0.8f);
}

}  // namespace
