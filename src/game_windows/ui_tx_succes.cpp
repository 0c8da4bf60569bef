/*
 * Starts the pop animation and fills the template text, skipping a pop that is not there; the copy
 * tip appears just when the clipboard call reports success, so a failed copy stays silent.
 */
#include "game_windows/ui_tx_succes.h"

#include "game_state/game_text.h"

#include "events/global_event.h"
#include "platform/services/app_services.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

void UITXSucces::Init(const std::string& numStr) {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    ShowText(NoticeText.Get(), "txSucces.text", {numStr});
}

void UITXSucces::ClickCopyBtn() {
    if (qqStr.empty()) return;
    if (reef::AppServices::SetClipboardText(qqStr))
        ShowTip("tip.copied");
}

void UITXSucces::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
