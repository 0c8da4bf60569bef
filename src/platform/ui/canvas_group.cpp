/*
 * Both queries climb from a node through its ancestors, passing over nodes without an enabled
 * group, until the root or a group that ignores its parents.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"

namespace reef {

namespace {

const CanvasGroup* GroupOf(const Node* n) {
    return static_cast<const CanvasGroup*>(UiComponent::FirstOn(n, UiRole::Group));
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
        // Tested before the chain is cut, so a group that ignores its parents still applies its
        // own flag.
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) break;
    }
    return true;
}

}  // namespace reef
