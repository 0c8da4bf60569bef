/*
 * Keeps windows as children of the manager's node, where a hidden one stays for reuse. GetWindow
 * sends a child it finds through Reopen and otherwise has MakeFromTemplate append a copy. Active
 * state, not a separate list, tells which windows are open.
 */
#include "window_framework/ui_manager.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "window_framework/ui_pop_animate.h"

void UIManager::OnCreate() {
    s_instance = this;
    if (hideOnStart) {
        reef::Node* self = GetNode();
        for (int i = 0; i < self->ChildCount(); ++i) self->Child(i)->SetActive(false);
    }
    // Runs even without hideOnStart, so a mask left active in the scene does not swallow touches
    // from the start.
    LockUserTouch(false);
}

void UIManager::LockUserTouch(bool _lock) {
    reef::Node* mask = mUILockMask.Get();
    if (!mask) return;
    mask->SetAsLastSibling();
    mask->SetActive(_lock);
}

bool UIManager::IsDimmingWindowOpen() const {
    const reef::Node* self = GetNode();
    if (!self) return false;
    for (int i = 0; i < self->ChildCount(); ++i) {
        const reef::Node* window = self->Child(i);
        if (!window->ActiveInHierarchy() || window->IsPendingDestroy()) continue;
        const auto* pop = window->GetComponent<UIPopAnimate>();
        const reef::Image* dark = pop ? pop->darkImage.Get() : nullptr;
        // Tests active state, not alpha: a backdrop still fading in from 0 already counts. A
        // window without animator or backdrop never does.
        if (dark && dark->GetNode()->ActiveInHierarchy()) return true;
    }
    return false;
}

void UIManager::Reopen(reef::Node& window) {
    window.SetActive(true);
    // After a finished hide closing_ is already false, so this only drops scheduled calls and
    // restores presses; mid-close it also resets alpha and pose.
    if (auto* pop = window.GetComponent<UIPopAnimate>()) pop->CancelClose();
}

reef::Node* UIManager::MakeFromTemplate(const reef::Node& tmpl) {
    reef::Node* copy = reef::Node::Instantiate(tmpl, GetNode());
    copy->SetAsLastSibling();
    copy->SetLocalScale(reef::Vec3::One());
    copy->SetLocalEuler({0, 0, 0});
    copy->SetLocalPosition({0, 0, 0});
    // Fill exactly the area the window's anchors mark in the manager.
    if (reef::RectLayout* rect = reef::RectLayout::Of(copy)) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    copy->SetActive(true);
    return copy;
}
