#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"

namespace reef {

namespace {

// GetComponent<CanvasGroup>() without a type lookup per component.
const CanvasGroup* GroupOf(const Node* n) {
    for (int i = 0, count = n->ComponentCount(); i < count; ++i) {
        const UiComponent* u = UiComponent::Of(n->ComponentAt(i));
        if (u && u->Role() == UiRole::Group && !u->IsPendingDestroy())
            return static_cast<const CanvasGroup*>(u);
    }
    return nullptr;
}

}  // namespace

float CanvasGroup::AlphaInHierarchy(const Node* node) {
    float a = 1;
    for (const Node* n = node; n; n = n->Parent()) {
        const CanvasGroup* g = GroupOf(n);
        if (!g || !g->Enabled()) continue;
        a *= g->alpha_;
        if (g->ignoreParentGroups_) break;
    }
    return a;
}

bool CanvasGroup::InteractableInHierarchy(const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        const CanvasGroup* g = GroupOf(n);
        if (!g || !g->Enabled()) continue;
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) break;
    }
    return true;
}

}  // namespace reef
