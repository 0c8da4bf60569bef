/*
 * Checks how the audio manager keeps its switches, plays effects and runs the music, by reading
 * the plays that a silent audio device recorded. The manager reads its switches from the stored
 * settings when Instance() creates it, so a test stores a value before that call or destroys the
 * node to force a new read. Seconds() moves game time on, which drives delays, holds and fades.
 * The records pile up during a test until they are cleared, so most counts below are running
 * totals.
 */
#include "sound/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "sound_fixture.h"

using namespace reef;
using soundtest::SoundTest;

namespace {

using AudioManagerTest = SoundTest;

// The stored switches are absent here, so this pins down the defaults.
TEST_F(AudioManagerTest, FreshInstallHasEverythingOnAndTwoSources) {
    AudioManager* am = AudioManager::Instance();
    EXPECT_TRUE(am->canPlaySound);
    EXPECT_TRUE(am->canPlayMusic);
    EXPECT_TRUE(am->canPlayerShake);
    EXPECT_EQ(am->volumeSE, 1);
    EXPECT_EQ(am->volumeBGM, 1);
    ASSERT_TRUE(am->curAudioSE);
    ASSERT_TRUE(am->curAudioBGM);
    EXPECT_FALSE(am->curAudioSE->Loop());
    EXPECT_TRUE(am->curAudioBGM->Loop());
    // The effects source sits on the manager's own node, so destroying that node takes the source
    // with it.
    EXPECT_EQ(am->curAudioSE->GetNode(), am->GetNode());
    EXPECT_EQ(am->GetNode()->Name(), "[AudioManager]");
    // Checked last, after the manager has read its switches: falling back on a default must not
    // write that default to the store.
    EXPECT_FALSE(Settings::Has("_can_play_sound")) << "reading writes nothing";
}

TEST_F(AudioManagerTest, SwitchesAreOnExactlyWhenStoredAsOne) {
    struct Case {
        int stored;
        bool on;
    };
    // The values 2 and -1 show that the switch compares with 1 and does not take any non-zero
    // number as on.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Settings::SetInt("_can_play_sound", c.stored);
        Settings::SetInt("_can_play_music", c.stored);
        Settings::SetInt("_can_play_shake", c.stored);
        AudioManager* am = AudioManager::Instance();
        EXPECT_EQ(am->canPlaySound, c.on) << c.stored;
        EXPECT_EQ(am->canPlayMusic, c.on) << c.stored;
        EXPECT_EQ(am->canPlayerShake, c.on) << c.stored;
        // Destroys the node at once, so the next Instance() call has to build a new manager. The
        // pointer am is dead from here on.
        Node::DestroyImmediate(am->GetNode());  // the next run reads the store again
    }
}

// Checks the store first and then a newly made manager, so both the writing and the reading back
// are covered.
TEST_F(AudioManagerTest, SettersStoreTheirSwitchForTheNextRun) {
    AudioManager* am = AudioManager::Instance();
    am->SetSoundOpen(false);
    am->SetMusicOpen(false, true);
    am->SetShakeOpen(false, true);
    // The fallback of -1 is neither 0 nor 1, so a key that was never written fails here and does
    // not pass for a switch that is off.
    EXPECT_EQ(Settings::GetInt("_can_play_sound", -1), 0);
    EXPECT_EQ(Settings::GetInt("_can_play_music", -1), 0);
    EXPECT_EQ(Settings::GetInt("_can_play_shake", -1), 0);
    Node::DestroyImmediate(am->GetNode());
    // The old pointer went with its node and has to be fetched again before use.
    am = AudioManager::Instance();
    EXPECT_FALSE(am->canPlaySound);
    EXPECT_FALSE(am->canPlayMusic);
    EXPECT_FALSE(am->canPlayerShake);
    am->SetSoundOpen(true);
    am->SetMusicOpen(true);
    am->SetShakeOpen(true);
    EXPECT_EQ(Settings::GetInt("_can_play_sound", -1), 1);
    EXPECT_EQ(Settings::GetInt("_can_play_music", -1), 1);
    EXPECT_EQ(Settings::GetInt("_can_play_shake", -1), 1);
}

TEST_F(AudioManagerTest, EffectsPlayOnceAtTheirVolumeAndOverlap) {
    AudioManager* am = AudioManager::Instance();
    am->Play("click");
    am->Play("drop", 0.5f, false);
    ASSERT_EQ(Silent().Records().size(), 2u);
    EXPECT_EQ(Silent().Records()[0].clip, "click");
    EXPECT_FLOAT_EQ(Silent().Records()[0].volume, 1);
    EXPECT_FALSE(Silent().Records()[0].loop);
    EXPECT_EQ(Silent().Records()[1].clip, "drop");
    EXPECT_FLOAT_EQ(Silent().Records()[1].volume, 0.5f);
    EXPECT_EQ(Silent().PlayingCount(), 2) << "the second effect does not cut the first";
    EXPECT_TRUE(am->IsPlayingSE());
    // Runs just past the end of the drop clip. By then neither of the two effects may still be
    // sounding.
    Seconds(kDrop + 0.05);
    EXPECT_FALSE(am->IsPlayingSE());
}

// volumeSE works as a gate and not as a factor: at 0.5 a play at 0.8 is recorded at 0.8, not at
// 0.4. At 0 nothing starts.
TEST_F(AudioManagerTest, EffectVolumeIsNotScaledByTheGate) {
    AudioManager* am = AudioManager::Instance();
    am->volumeSE = 0.5f;
    am->Play("click", 0.8f);
    ASSERT_EQ(Silent().Records().size(), 1u);
    EXPECT_FLOAT_EQ(Silent().Records()[0].volume, 0.8f);
    am->volumeSE = 0;
    am->Play("click");
    am->PlayAtPoint("click", {1, 2, 3});
    EXPECT_EQ(Silent().Records().size(), 1u) << "a gate of 0 silences every effect";
}

TEST_F(AudioManagerTest, SoundOffSilencesEveryEffectButNotTheMusic) {
    // Stored before the first Instance() call, as the manager reads the switch when it is made.
    Settings::SetInt("_can_play_sound", 0);
    AudioManager* am = AudioManager::Instance();
    am->Play("click");
    am->Play("click", 1, true);
    am->PlayAtPoint("drop", {0, 0, 0});
    am->DelayPlay(0.2f, "click");
    am->DelayPlayAtPoint(0.2f, "drop", {0, 0, 0});
    // With sound on again before the 0.2 s are over, a play that had been scheduled would be
    // heard. Silence shows that the calls were dropped when they were made.
    am->canPlaySound = true;  // switched on again before the delay is over
    Seconds(0.5);
    EXPECT_TRUE(Played().empty()) << "delayed plays are not scheduled while sound is off";
    // Off again, so that the music is shown to start while the effects switch is off.
    am->canPlaySound = false;
    am->PlayBGM("bgm0");
    EXPECT_EQ(Played(), std::vector<std::string>{"bgm0"});
    EXPECT_TRUE(am->curAudioBGM->IsPlaying());
}

// The switch counts twice for a delayed play: when it is asked for, as the test above shows, and
// again when the delay ends, as the second half here shows.
TEST_F(AudioManagerTest, DelayedPlaysWaitAndCheckTheSwitchAgain) {
    AudioManager* am = AudioManager::Instance();
    am->DelayPlay(0.5f, "click", 0.7f);
    am->DelayPlayAtPoint(0.5f, "drop", {5, 5, 0});
    // Stops at 0.4 s, short of the delay of 0.5, and the next wait goes on to 0.6, past it.
    Seconds(0.4);
    EXPECT_TRUE(Played().empty());
    Seconds(0.2);
    ASSERT_EQ(Played(), (std::vector<std::string>{"click", "drop"}));
    EXPECT_FLOAT_EQ(Silent().Records()[0].volume, 0.7f);
    EXPECT_FLOAT_EQ(Silent().Records()[1].volume, 1.0f) << "positional plays are at volume 1";
    // A delay ends on a frame, so the play may come up to one frame of 1/60 s off the asked time.
    EXPECT_NEAR(Silent().Records()[0].time, 0.5, 1.0 / 60 + 1e-6);

    // Without this the two plays from above would still be in the list and the final check for
    // silence would fail.
    Silent().ClearRecords();
    am->DelayPlay(0.5f, "click");
    am->canPlaySound = false;  // switched off while waiting
    Seconds(1);
    EXPECT_TRUE(Played().empty());
}

// The third argument asks for a play that is refused while the same name is still held. The total
// runs 1, 1, 2, 2, 3, 4 through the test.
TEST_F(AudioManagerTest, OnlyOnceStayHoldsAnEffectBackForItsLength) {
    AudioManager* am = AudioManager::Instance();
    am->Play("click", 1, true);
    am->Play("click", 1, true);
    EXPECT_EQ(Played().size(), 1u) << "second start within the clip's length is dropped";
    am->Play("click", 1, false);
    EXPECT_EQ(Played().size(), 2u) << "a plain play ignores the hold";
    // Ends 0.1 s before the clip's length is over. The 0.15 s further down then lead to 0.05 s
    // past it.
    Seconds(kClick - 0.1);
    am->Play("click", 1, true);
    EXPECT_EQ(Played().size(), 2u) << "still held";
    am->Play("drop", 1, true);
    EXPECT_EQ(Played().size(), 3u) << "holds are per name";
    Seconds(0.15);
    am->Play("click", 1, true);
    EXPECT_EQ(Played().size(), 4u) << "the length has passed";
}

TEST_F(AudioManagerTest, MissingClipPlaysNothingAndIsNotHeld) {
    // Has to exist before the plays, so that it catches the message they log about the clip.
    LogCapture log;
    AudioManager* am = AudioManager::Instance();
    am->Play("nosuch", 1, true);
    am->PlayAtPoint("nosuch", {0, 0, 0});
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log.Contains("audio/se/nosuch"));
    EXPECT_FALSE(am->IsPlayingSE());
    // Passes if no frame fails: the refused play must not have left an entry behind for the step
    // to work on.
    Seconds(0.1);  // the per-frame step runs over an empty hold list
}

TEST_F(AudioManagerTest, MusicStartsOnceAndAgainAfterStop) {
    AudioManager* am = AudioManager::Instance();
    am->PlayBGM("bgm0", 1, false, 0.5f);
    Seconds(1);
    // The same name while the track runs is ignored. The position of 1.0 s below proves that the
    // track went on and did not start over.
    am->PlayBGM("bgm0", 1, false, 0.5f);
    EXPECT_EQ(Played(), std::vector<std::string>{"bgm0"}) << "the same track is not restarted";
    EXPECT_TRUE(Silent().Records()[0].loop);
    EXPECT_NEAR(am->curAudioBGM->Time(), 1.0, 0.02);
    // Stopping also clears the way for the same name: the next call is recorded as a second start.
    am->StopBGM(false, 0);
    EXPECT_FALSE(am->curAudioBGM->IsPlaying());
    am->PlayBGM("bgm0");
    EXPECT_EQ(Played().size(), 2u) << "after a stop the track starts again";
    // Another name replaces the running track without a stop in between, and takes its own volume.
    am->PlayBGM("bgm1", 0.5f);
    EXPECT_EQ(Played().back(), "bgm1");
    EXPECT_FLOAT_EQ(Silent().Records().back().volume, 0.5f);
    EXPECT_FLOAT_EQ(am->curAudioBGM->Volume(), 0.5f);
}

// Music that is off still starts, but muted. Turning it on therefore needs no new start, and
// SetMusicOpen just changes the mute on the running source.
TEST_F(AudioManagerTest, MusicSwitchedOffPlaysMuted) {
    Settings::SetInt("_can_play_music", 0);
    AudioManager* am = AudioManager::Instance();
    am->PlayBGM("bgm0");
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_TRUE(am->curAudioBGM->Mute());
    EXPECT_TRUE(am->curAudioBGM->IsPlaying()) << "it runs silently";
    am->SetMusicOpen(true);
    EXPECT_FALSE(am->curAudioBGM->Mute());
    am->SetMusicOpen(false);
    EXPECT_TRUE(am->curAudioBGM->Mute());
}

TEST_F(AudioManagerTest, MusicSwitchLeavesAnEmptySourceAlone) {
    AudioManager* am = AudioManager::Instance();
    // With no clip loaded the source is not muted, but the switch is remembered, so the track
    // started next comes up muted.
    am->SetMusicOpen(false);
    EXPECT_FALSE(am->curAudioBGM->Mute()) << "no clip loaded yet";
    am->PlayBGM("bgm0");
    EXPECT_TRUE(am->curAudioBGM->Mute());
}

// Pausing mutes the source and does not halt it, so the track's position moves on during the
// pause.
TEST_F(AudioManagerTest, PauseThenResumeContinuesAtSixTenths) {
    AudioManager* am = AudioManager::Instance();
    am->PlayBGM("bgm0");
    Seconds(1);
    am->PauseBGM();
    EXPECT_TRUE(am->curAudioBGM->Mute());
    Seconds(1);
    EXPECT_TRUE(am->curAudioBGM->IsPlaying()) << "paused music keeps running";
    am->RemuseBGM();
    EXPECT_FALSE(am->curAudioBGM->Mute());
    // The level after resuming is 0.6, not the 1 the track started with. volumeBGM, checked at the
    // end, stays as it was.
    EXPECT_FLOAT_EQ(am->curAudioBGM->Volume(), 0.6f);
    // One second before the pause and one during it make 2.0.
    EXPECT_NEAR(am->curAudioBGM->Time(), 2.0, 0.02) << "continues where it was";
    EXPECT_EQ(Played().size(), 1u) << "not restarted";
    EXPECT_EQ(am->volumeBGM, 1);
}

TEST_F(AudioManagerTest, ResumeWithMusicOffStaysSilent) {
    AudioManager* am = AudioManager::Instance();
    am->PlayBGM("bgm0");
    // Setting the field alone does not go through SetMusicOpen, so the mute here comes from the
    // pause. Resuming has to look at the field and leave the mute on.
    am->canPlayMusic = false;  // the settings window flips the field directly
    am->PauseBGM();
    am->RemuseBGM();
    EXPECT_TRUE(am->curAudioBGM->Mute());
}

// Stop ends the effects and forgets the name of the track, yet lets the music source play on. The
// three recorded plays are bgm0, drop and bgm0 again.
TEST_F(AudioManagerTest, StopEndsEffectsAndForgetsTheTrackName) {
    AudioManager* am = AudioManager::Instance();
    am->PlayBGM("bgm0");
    am->Play("drop");
    am->Stop();
    EXPECT_FALSE(am->IsPlayingSE());
    EXPECT_TRUE(am->curAudioBGM->IsPlaying()) << "the music source is not touched";
    am->PlayBGM("bgm0");
    EXPECT_EQ(Played().back(), "bgm0");
    EXPECT_EQ(Played().size(), 3u) << "the name was forgotten, so the track starts again";
}

TEST_F(AudioManagerTest, FadedStartHoldsItsLevelAndFadedStopEndsSilent) {
    AudioManager* am = AudioManager::Instance();
    // Starts with a fade of 0.5 s, but the volume is at 0.8 from the first moment and is still
    // there halfway through.
    am->PlayBGM("bgm0", 0.8f, true, 0.5f);
    EXPECT_FLOAT_EQ(am->curAudioBGM->Volume(), 0.8f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(am->curAudioBGM->Volume(), 0.8f)
        << "the fade-in runs to the level it starts at";
    am->StopBGM(true, 1.0f);
    // Halfway through the fade-out of 1 s the level has to lie strictly between 0 and 0.8. The
    // exact curve is left open.
    Seconds(0.5);
    EXPECT_TRUE(am->curAudioBGM->IsPlaying());
    EXPECT_LT(am->curAudioBGM->Volume(), 0.8f);
    EXPECT_GT(am->curAudioBGM->Volume(), 0.0f);
    // The same name is still taken as playing here, so this call neither restarts the track nor
    // stops the fade.
    am->PlayBGM("bgm0");
    EXPECT_EQ(Played().size(), 1u) << "the name is kept until the fade-out completes";
    // Together with the 0.5 s above this makes 1.1 s, past the end of the fade. Now the name is
    // free, and the next call counts as a second start.
    Seconds(0.6);
    EXPECT_FALSE(am->curAudioBGM->IsPlaying());
    EXPECT_FLOAT_EQ(am->curAudioBGM->Volume(), 0.0f);
    am->PlayBGM("bgm0");
    EXPECT_EQ(Played().size(), 2u);
}

// Music, a waiting effect and the manager itself have to outlive the loading of another scene.
TEST_F(AudioManagerTest, SurvivesSceneChanges) {
    // The scene may be empty: what matters is that the old one is replaced.
    SceneRegistry::Register("next", [](Scene&) {});
    AudioManager* am = AudioManager::Instance();
    am->PlayBGM("bgm0");
    am->DelayPlay(0.5f, "click");
    engine_.LoadScene("next");
    // The delay of 0.5 s was set before the load and ends after it, so the click can only come if
    // the wait was carried over.
    Seconds(0.6);
    EXPECT_EQ(AudioManager::Instance(), am);
    EXPECT_TRUE(am->curAudioBGM->IsPlaying());
    EXPECT_EQ(Played().back(), "click") << "delayed plays live on the manager's node";
    // The registry is static, so the scene is taken out again to keep it from reaching later
    // tests.
    SceneRegistry::Clear();
}

}  // namespace
