/*
 * Assembles the message box: a titled panel with a message label, an OK button and a close button.
 * UINotice on the root holds the label and answers both clicks through separate methods.
 */
#include "scenes/templates/notice_template.h"

#include "game_windows/ui_notice.h"
#include "platform/core/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text_label.h"
#include "scenes/templates/popup_buttons.h"
#include "scenes/templates/popup_parts.h"
#include "window_framework/ui_pop_animate.h"

using namespace popup_parts;

reef::Node* BuildNoticeTemplate(reef::Node* parent) {
    reef::Node* root = WindowRoot("UINotice", parent);
    root->AddComponent<reef::CanvasGroup>();
    reef::Image* dark = DimBackdrop(root);
    reef::Node* panel = TitledPanel(root, "$notice.title", {820, 560});

    reef::Node* message = Box("NoticeTex", panel, {0, 20}, {700, 260});
    // Built empty, as the message is not known here; UINotice gets the label below. The box ends
    // at y -110 and the OK button starts at -120, so a taller message box needs the button moved.
    reef::TextLabel* text = AddLabel(message, "", 42, kInk);

    UIPopAnimate* pop = AnsweredPop(root, panel, dark);
    auto* notice = root->AddComponent<UINotice>();
    notice->pop = pop;
    notice->NoticeTex = text;

    reef::Node* ok = CaptionedButton(panel, "ok", {0, -175}, {280, 110}, "btn_green", "$common.ok", 44);
    BindClick(ok, notice, &UINotice::ClickOkBtn);

    CloseButton(panel, notice, &UINotice::Close);
    return root;
}
