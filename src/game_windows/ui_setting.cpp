/*
 * Connects the settings window to the sound, language, clipboard, document and save services.
 * OnStart hooks up the two audio buttons, and Init sets their looks from the audio manager each
 * time the window is shown. The audio manager holds the on/off state; this class keeps no copy and
 * reads it again at each press. The other buttons pass their work straight on.
 */
#include "game_windows/ui_setting.h"

#include "game_state/game_text.h"

#include <string>

#include "events/global_event.h"
#include "game_windows/game_documents.h"
#include "game_windows/save_exchange.h"
#include "platform/core/log.h"
#include "platform/services/app_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "sound/audio_manager.h"
#include "ui_widgets/ui_frame_index.h"
#include "window_framework/ui_pop_animate.h"

namespace {


// Frame 1 is the "on" look and frame 0 the "off" look, so both UIFrameIndex widgets need their
// pictures in that order.
void Show(const reef::Handle<UIFrameIndex>& look, bool on) {
    if (UIFrameIndex* f = look.Get()) f->index(on ? 1 : 0);
}

}  // namespace

void UISetting::OnStart() {
    // The listeners hold a handle instead of a plain `this` and look it up at each press, so a
    // press that finds the window gone does nothing.
    reef::Handle<UISetting> self(this);
    if (reef::Button* b = musicBtn.Get())
        b->onClick.AddListener([self] {
            if (UISetting* s = self.Get()) s->OnMusicSliderChange();
        });
    if (reef::Button* b = soundBtn.Get())
        b->onClick.AddListener([self] {
            if (UISetting* s = self.Get()) s->OnSoundSliderChange();
        });
}

void UISetting::Init() {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    AudioManager* audio = AudioManager::Instance();
    // Without an audio manager both switches show as off, and pressing them changes nothing.
    Show(musicFram, audio && audio->canPlayMusic);
    Show(soundFram, audio && audio->canPlaySound);
}

void UISetting::OnMusicSliderChange() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    bool on = !audio->canPlayMusic;
    audio->SetMusicOpen(on);  // stored: the choice lasts to the next start
    Show(musicFram, on);
    if (on) {
        audio->RemuseBGM();
        reef::Log::Info("继续BGM");
    } else {
        reef::Log::Info("暂停BGM");
        audio->PauseBGM();
    }
}

// Stores the new state and updates the look; unlike the music switch, it pauses or resumes nothing
// itself.
void UISetting::OnSoundSliderChange() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    bool on = !audio->canPlaySound;
    audio->SetSoundOpen(on);
    Show(soundFram, on);
}

void UISetting::ClickLanguageBtn() {
    using BrinUtils::I18n::I18N;
    using BrinUtils::I18n::LanguageCode;
    I18N* i18n = I18N::Instance();
    // English turns to Chinese, and any other current language turns to English.
    i18n->setLanguage(i18n->gameLang() == LanguageCode::EN ? LanguageCode::ZH : LanguageCode::EN);
}

void UISetting::ClickCopyBtn() {
    // The contact line is shown before the copy is tried, so the player can still read it when the
    // clipboard refuses.
    ShowText(qqTex.Get(), kContactLine);
    if (reef::AppServices::SetClipboardText(GameText(kContactLine)))
        ShowTip("tip.copied");
    else
        ShowTip("tip.copyFailed");
}

void UISetting::ClickYinsizhengceBtn() { reef::AppServices::OpenUrl(PrivacyPolicyPage()); }
void UISetting::ClickyonghuxieyiBtn() { reef::AppServices::OpenUrl(UserAgreementPage()); }

void UISetting::ClickExportBtn() { SaveExchange::Export(); }
void UISetting::ClickImportBtn() { SaveExchange::Import(); }

void UISetting::Close() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("click");
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
