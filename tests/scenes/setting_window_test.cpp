// The settings window: stored switches, the copy button and the documents.
#include "game_windows/ui_setting.h"
#include "platform/audio/audio_source.h"
#include "platform/services/settings.h"
#include "sound/audio_manager.h"
#include "ui_widgets/ui_frame_index.h"
#include "window_fixture.h"

#include <fstream>
#include <sstream>

namespace {

// Drives the settings window by clicks and checks each switch in up to four places: the button's
// frame, the AudioManager flag, the music source and the stored setting. OpenSettings comes after
// StartAt, because the window is opened from the running game scene. Restart replaces both the
// audio manager and the scene, so what holds after it must have come from the store. The document
// tests read the addresses that the fixture's URL opener recorded instead of opening a browser.
class SettingWindowTest : public WindowFixture {
  protected:
    void OpenSettings() {
        Click("//set");
        engine.RunSeconds(0.6);
        // Drops the clips played while opening, so a later Played() reports just what the test
        // itself caused.
        Played();
    }
    // Looked up afresh on each call, as Restart opens a new window and a kept pointer would belong
    // to the old one.
    UISetting* Window() { return Find("//UISetting(Clone)")->GetComponent<UISetting>(); }
    AudioManager* Audio() { return AudioManager::Instance(); }
    reef::AudioSource* Music() { return Audio()->curAudioBGM.Get(); }
    // A later start of the game: the audio manager reads the store again.
    void Restart() {
        // Destroyed at once and before StartAt; a manager that lived on would keep its switches in
        // memory, and the checks after a restart would prove nothing about the stored values.
        reef::Node::DestroyImmediate(Audio()->GetNode());
        StartAt(0);
        OpenSettings();
    }
};

TEST_F(SettingWindowTest, MusicSwitchPausesResumesAndLastsToTheNextStart) {
    StartAt(0);
    OpenSettings();
    // Frame 1 is the picture for on, frame 0 the one for off.
    EXPECT_EQ(Window()->musicFram->index(), 1);
    EXPECT_FALSE(Music()->Mute());

    Click("//musicBtn");
    EXPECT_FALSE(Audio()->canPlayMusic);
    EXPECT_EQ(Window()->musicFram->index(), 0);
    EXPECT_TRUE(Music()->Mute());
    EXPECT_TRUE(Music()->IsPlaying()) << "paused, not stopped";
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(reef::Settings::GetInt(AudioManager::kMusicKey, -1), 0);

    Restart();
    EXPECT_FALSE(Audio()->canPlayMusic) << "the choice survives a restart";
    EXPECT_EQ(Window()->musicFram->index(), 0);
    EXPECT_TRUE(Music()->Mute()) << "the new start's music stays silent";

    Click("//musicBtn");
    EXPECT_TRUE(Audio()->canPlayMusic);
    EXPECT_EQ(Window()->musicFram->index(), 1);
    EXPECT_FALSE(Music()->Mute());
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.6f);
    EXPECT_EQ(reef::Settings::GetInt(AudioManager::kMusicKey, -1), 1);
}

TEST_F(SettingWindowTest, SoundSwitchSilencesEffectsAndLastsToTheNextStart) {
    StartAt(0);
    OpenSettings();
    EXPECT_EQ(Window()->soundFram->index(), 1);
    Click("//soundBtn");
    EXPECT_EQ(Window()->soundFram->index(), 0);
    EXPECT_EQ(reef::Settings::GetInt(AudioManager::kSoundKey, -1), 0);
    Click("//UISetting(Clone)//close");
    EXPECT_TRUE(Played().empty()) << "the close button's own click is silent";
    // Lets the window finish closing, so the next click reaches the buy button on the main screen.
    engine.RunSeconds(1);
    Click("//buy");
    EXPECT_TRUE(Played().empty());

    Restart();
    EXPECT_FALSE(Audio()->canPlaySound);
    EXPECT_EQ(Window()->soundFram->index(), 0);
    Click("//soundBtn");
    EXPECT_EQ(reef::Settings::GetInt(AudioManager::kSoundKey, -1), 1);
    Click("//UISetting(Clone)//close");
    // Exactly one clip: the close button's. The press that turned the sound back on adds none.
    EXPECT_EQ(Played(), std::vector<std::string>{"click"});
}

TEST_F(SettingWindowTest, CopyPutsTheShownContactLineOnTheClipboard) {
    StartAt(0);
    OpenSettings();
    const std::string line = "客服：本游戏暂无客服群";
    EXPECT_EQ(Text("//qqTex"), line) << "the line shows before any copy";
    Click("//copyBtn");
    EXPECT_EQ(Text("//qqTex"), line);
    EXPECT_EQ(reef::AppServices::ClipboardText(), line);
    EXPECT_EQ(tips, std::vector<std::string>{"已复制到剪贴板"});
    // The shown line is checked in one language above; this covers the text behind it in both.
    for (auto lang : {BrinUtils::I18n::LanguageCode::ZH, BrinUtils::I18n::LanguageCode::EN}) {
        BrinUtils::I18n::I18N::Instance()->setLanguage(lang);
        EXPECT_EQ(GameText(UISetting::kContactLine).find("QQ"), std::string::npos)
            << "no group number is promised";
    }
}

TEST_F(SettingWindowTest, DocumentButtonsOpenTheShippedPages) {
    StartAt(0);
    OpenSettings();
    Click("//yinsizhengceBtn");
    Click("//yonghuxieyiBtn");
    ASSERT_EQ(opened.size(), 2u);
    // Only the two ends are compared, since the folder between them depends on where the content
    // lies.
    EXPECT_TRUE(opened[0].starts_with("file://") && opened[0].ends_with("/docs/privacy.html"))
        << opened[0];
    EXPECT_TRUE(opened[1].starts_with("file://") && opened[1].ends_with("/docs/agreement.html"))
        << opened[1];
    EXPECT_TRUE(Find("//UISetting(Clone)")->ActiveInHierarchy()) << "the window stays";
}

TEST_F(SettingWindowTest, DocumentsOpenInTheLanguageTheGameIsShownIn) {
    StartAt(0);
    OpenSettings();
    BrinUtils::I18n::I18N::Instance()->setLanguage(BrinUtils::I18n::LanguageCode::EN);
    Click("//yinsizhengceBtn");
    Click("//yonghuxieyiBtn");
    // The window stays open through both language changes, so the page has to be chosen at the
    // click and not when the window opens.
    BrinUtils::I18n::I18N::Instance()->setLanguage(BrinUtils::I18n::LanguageCode::ZH);
    Click("//yinsizhengceBtn");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0].ends_with("/docs/privacy.en.html")) << opened[0];
    EXPECT_TRUE(opened[1].ends_with("/docs/agreement.en.html")) << opened[1];
    EXPECT_TRUE(opened[2].ends_with("/docs/privacy.html")) << opened[2];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(opened[i]);
        // Cuts the 7 characters of the scheme to get a plain path. If the file is missing, the
        // page stays empty and the search below fails.
        std::ifstream in(opened[i].substr(std::string("file://").size()));
        std::stringstream page;
        page << in.rdbuf();
        EXPECT_NE(page.str().find(i < 2 ? "<html lang=\"en\">" : "<html lang=\"zh-CN\">"), std::string::npos)
            << "the page is there and in that language";
    }
}

}  // namespace
