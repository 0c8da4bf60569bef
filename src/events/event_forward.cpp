#include "events/event_forward.h"

#include <vector>

void EventForward::OnPointerClick(const reef::PointerEvent& e) {
    reef::Node* node = target.Get();
    if (!node) return;
    // The target's own handlers only (no bubbling to its parents), like a click on it.
    std::vector<reef::IClickHandler*> handlers;
    for (int i = 0; i < node->ComponentCount(); ++i) {
        reef::Component* c = node->ComponentAt(i);
        auto* h = dynamic_cast<reef::IClickHandler*>(c);
        if (h && h != this && c->IsActiveAndEnabled() && !c->IsPendingDestroy()) handlers.push_back(h);
    }
    if (handlers.empty()) return;
    for (reef::IClickHandler* h : handlers) h->OnPointerClick(e);
    _DoSuccess();
    OnAreaClick.Invoke();
}

void EventForward::_DoSuccess() {
    if (SuccessAction) SuccessAction();
}
