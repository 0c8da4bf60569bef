/*
 * Shows a message and keeps the caller's action until OK is pressed.
 */
#include "game_windows/ui_notice.h"

#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

void UINotice::Init(const std::string& str, std::function<void()> okAction) {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    action = std::move(okAction);
    if (reef::TextLabel* label = NoticeTex.Get()) label->SetText(str);
}

void UINotice::ClickOkBtn() {
    // An empty action is allowed and skipped; the window then just closes.
    if (action) action();
    Close();
}

void UINotice::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
