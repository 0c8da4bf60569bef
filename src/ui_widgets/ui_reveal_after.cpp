/*
 * Holds a canvas group at alpha 0 while its cover is active, then raises it to 1 frame by frame;
 * an unset cover counts as gone.
 */
#include "ui_widgets/ui_reveal_after.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"

void UIRevealAfter::OnCreate() {
    if (!group) group = GetComponent<reef::CanvasGroup>();
}

void UIRevealAfter::OnUpdate() {
    reef::CanvasGroup* g = group.Get();
    if (!g) return;
    reef::Node* c = cover.Get();
    if (c && c->ActiveInHierarchy()) {
        g->SetAlpha(0);
        return;
    }
    if (g->Alpha() >= 1) return;
    // At 0.35 s, a frame of 0.035 s adds 0.1; zero or less reveals at once.
    const float step = fadeSeconds > 0 ? reef::Time::DeltaTime() / fadeSeconds : 1.0f;
    g->SetAlpha(std::min(1.0f, g->Alpha() + step));
}
