#include "game_windows/ui_tx_succes.h"

#include "events/global_event.h"
#include "platform/services/app_services.h"
#include "platform/ui/text_label.h"
#include "window_framework/ui_pop_animate.h"

void UITXSucces::Init(const std::string& numStr) {
    if (UIPopAnimate* p = pop.Get()) p->PopStart(nullptr);
    reef::TextLabel* label = NoticeText.Get();
    if (!label) return;
    std::string text = label->Text();
    for (size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + numStr.size()))
        text.replace(at, 3, numStr);
    label->SetText(text);
}

void UITXSucces::ClickCopyBtn() {
    if (qqStr.empty()) return;
    if (reef::AppServices::SetClipboardText(qqStr))
        BrinEvents::GlobalEvent::Dispatcher("NoticeTip", std::string("已复制到剪贴板"));
}

void UITXSucces::Close() {
    if (UIPopAnimate* p = pop.Get()) p->PopEnd();
}
