/*
 * Runs a window's opening and closing through the UIPopAnimate on its node; without one, both
 * animation steps do nothing.
 */
#include "window_framework/ui_base.h"

#include "platform/core/node.h"
#include "window_framework/ui_pop_animate.h"

void UIBase::AnimateEnter() {
    if (auto* pop = GetComponent<UIPopAnimate>()) pop->PopStart(nullptr);
}

void UIBase::AnimateExit() {
    if (auto* pop = GetComponent<UIPopAnimate>()) pop->PopEnd();
}

void UIBase::Init() {
    Refresh();
    AnimateEnter();
}

void UIBase::Close() { AnimateExit(); }

void UIBase::Refresh() {}
