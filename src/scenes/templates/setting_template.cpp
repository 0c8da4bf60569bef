/*
 * Builds the settings pop-up from top to bottom: two switch rows, the contact line with its copy
 * button, two rows of paired buttons, the language row and a note. The window component is created
 * before these parts because the switch rows write into its fields and the other buttons bind to
 * its methods. The switches leave here without a click binding, unlike the remaining buttons.
 */
#include "scenes/templates/setting_template.h"

#include <string>

#include "game_windows/ui_setting.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "ui_widgets/ui_frame_index.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;
using reef::Node;
using reef::Vec2;

namespace {

// One switch row: icon, caption and an on/off toggle button `name` (its look: 0 off, 1 on).
reef::Button* SwitchRow(Node* panel, const char* name, float y, const char* icon,
                        const char* caption, reef::Handle<UIFrameIndex>& look) {
    Node* row = Box(std::string(name) + "Row", panel, {0, y}, {720, 110});
    AddSprite(row, "row_bg")->SetRaycastTarget(false);
    AddSprite(Box("icon", row, {-290, 0}, {72, 72}), icon)->SetRaycastTarget(false);
    TextBox(row, "text", {-100, 0}, {260, 60}, caption, 40, kInk, reef::TextAnchor::MiddleLeft)
        ->SetStyle(reef::FontStyle::Bold);
    // The toggle node carries its image, frame index and button together, so the face that changes
    // is also the one that is pressed.
    Node* toggle = Box(name, row, {250, 0}, {150, 72});
    AddSprite(toggle, "toggle_on");
    auto* frames = toggle->AddComponent<UIFrameIndex>();
    // The order is the meaning of the index: 0 shows the off sprite and 1 the on sprite, so
    // swapping them would invert the display.
    frames->sprites = {UiSprite("toggle_off"), UiSprite("toggle_on")};
    frames->lockedSize = true;
    // Hands the frame index back through the reference parameter, since the return value is
    // already used for the button.
    look = frames;
    return toggle->AddComponent<reef::Button>();  // wired by the window when it first runs
}

}  // namespace

Node* BuildSettingTemplate(Node* parent) {
    Node* root = WindowRoot("UISetting", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    Node* panel = TitledPanel(root, "$setting.title", {860, 1180});

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* window = root->AddComponent<UISetting>();
    window->pop = pop;
    // The rows are 110 high and their centres 130 apart, which leaves a gap of 20. Each call fills
    // two window fields: the button by return value and the frame index by reference.
    window->musicBtn = SwitchRow(panel, "musicBtn", 320, "icon_music", "$setting.music", window->musicFram);
    window->soundBtn = SwitchRow(panel, "soundBtn", 190, "icon_sound", "$setting.sound", window->soundFram);

    // The text ends at x = 140 and the copy button starts at x = 170, so a wider line would run
    // into the button.
    window->qqTex = TextBox(panel, "qqTex", {-110, 50}, {500, 70}, "$setting.contact", 34,
                            kInk, reef::TextAnchor::MiddleLeft);
    BindClick(CaptionedButton(panel, "copyBtn", {260, 50}, {180, 96}, "btn_yellow", "$common.copy", 44),
              window, &UISetting::ClickCopyBtn);

    // The paired buttons are 300 wide and centred at -175 and 175, which leaves 50 between them;
    // the export and import pair uses the same columns.
    BindClick(CaptionedButton(panel, "yinsizhengceBtn", {-175, -100}, {300, 100}, "btn_green",
                              "$setting.privacy", 44),
              window, &UISetting::ClickYinsizhengceBtn);
    BindClick(CaptionedButton(panel, "yonghuxieyiBtn", {175, -100}, {300, 100}, "btn_green",
                              "$setting.agreement", 44),
              window, &UISetting::ClickyonghuxieyiBtn);
    // The save as a file to carry between the browser and the desktop, or to keep.
    BindClick(CaptionedButton(panel, "exportBtn", {-175, -230}, {300, 100}, "btn_yellow", "$setting.export", 44),
              window, &UISetting::ClickExportBtn);
    BindClick(CaptionedButton(panel, "importBtn", {175, -230}, {300, 100}, "btn_yellow", "$setting.import", 44),
              window, &UISetting::ClickImportBtn);
    TextBox(panel, "languageTex", {-190, -360}, {360, 70}, "$setting.language", 38, kInk,
            reef::TextAnchor::MiddleLeft)
        ->SetStyle(reef::FontStyle::Bold);
    // The caption is itself a translated key, so the language name on the button comes from the
    // text tables.
    BindClick(CaptionedButton(panel, "languageBtn", {175, -360}, {300, 100}, "btn_yellow",
                              "$setting.languageName", 44),
              window, &UISetting::ClickLanguageBtn);
    reef::TextLabel* note =
        AddLabel(Box("note", panel, {0, -495}, {760, 90}),
                 "$setting.note", 28, kInk);
    // Lets a note taller than its 90 high box run past it instead of losing lines; the box ends 50
    // above the panel's bottom edge.
    note->SetVerticalMode(reef::VerticalOverflow::Overflow);

    CloseButton(panel, window, &UISetting::Close);
    return root;
}
