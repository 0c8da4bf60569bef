#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"

namespace reef {

float CanvasGroup::AlphaInHierarchy(const Node* node) {
    float a = 1;
    for (const Node* n = node; n; n = n->Parent()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        a *= g->alpha_;
        if (g->ignoreParentGroups_) break;
    }
    return a;
}

bool CanvasGroup::InteractableInHierarchy(const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) break;
    }
    return true;
}

}  // namespace reef
