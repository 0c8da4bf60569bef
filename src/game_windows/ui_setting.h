// UISetting: the settings pop-up of the main screen. Music and sound switches (stored, so
// they last to the next start), the contact line with its copy button, the two
// documents, the language, and the save's export and import (a file to carry or keep).
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace reef {
class Button;
class TextLabel;
}  // namespace reef
class UIFrameIndex;
class UIPopAnimate;

class UISetting : public reef::Component {
    REEF_COMPONENT(UISetting)
  public:
    // The contact line: the game has no customer-service group, and says so.
    static constexpr std::string_view kContactLine = "setting.contact";

    reef::Handle<UIPopAnimate> pop;
    reef::Handle<reef::Button> musicBtn;
    reef::Handle<reef::Button> soundBtn;
    reef::Handle<UIFrameIndex> musicFram;  // 1 on, 0 off
    reef::Handle<UIFrameIndex> soundFram;
    reef::Handle<reef::TextLabel> qqTex;  // the contact line

    // Plays the in-animation and shows both switches as the audio manager has them.
    void Init();
    // Flip a switch and store it.
    void OnMusicSliderChange();
    void OnSoundSliderChange();
    // Shows the contact line and puts exactly that line on the clipboard, then says so.
    void ClickCopyBtn();
    void ClickYinsizhengceBtn();  // the privacy policy
    void ClickyonghuxieyiBtn();   // the user agreement
    // Switches the game between Chinese and English at once; the choice is kept.
    void ClickLanguageBtn();
    // Writes the save to a file (a download in the browser) and says where it went.
    void ClickExportBtn();
    // Takes an exported save and, once it passed the loader's checks, asks before it
    // replaces the progress.
    void ClickImportBtn();
    // Plays "click" and the out-animation.
    void Close();

    void OnStart() override;
    void DeclareRefs(reef::RefVisitor& v) override {
        v(pop, musicBtn, soundBtn, musicFram, soundFram, qqTex);
    }
};
