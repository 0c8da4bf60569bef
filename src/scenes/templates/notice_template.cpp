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
    reef::Node* panel = TitledPanel(root, "提示", {820, 560});

    reef::Node* message = Box("NoticeTex", panel, {0, 20}, {700, 260});
    reef::TextLabel* text = AddLabel(message, "", 42, kInk);

    auto* pop = root->AddComponent<UIPopAnimate>();
    pop->content = panel;
    pop->darkImage = dark;
    pop->isAutoStartAnimate = false;  // Init plays it
    pop->isAutoEndAnimate = false;    // stays until the player answers
    auto* notice = root->AddComponent<UINotice>();
    notice->pop = pop;
    notice->NoticeTex = text;

    reef::Node* ok = Box("ok", panel, {0, -175}, {280, 110});
    AddSprite(ok, "btn_green");
    AddLabel(Box("text", ok, {0, 4}, {240, 80}), "确定", 44, reef::Color::White());
    BindClick(ok, notice, &UINotice::ClickOkBtn);

    reef::Node* close = reef::Node::Create("close", panel);
    reef::RectLayout::GetOrAdd(close)->Place({1, 1}, {-24, -24}, {96, 96});
    AddSprite(close, "btn_close");
    BindClick(close, notice, &UINotice::Close);
    return root;
}
