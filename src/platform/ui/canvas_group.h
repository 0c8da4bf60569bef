// Canvas group: alpha and pointer rules for a whole subtree.
//
// Alpha multiplies down the tree (a group inside a group at 0.5 × 0.5 draws at 0.25).
// blocksRaycasts false makes the subtree invisible to the pointer: presses go through to
// whatever lies below. interactable false leaves the subtree hit (it still swallows the
// press) but buttons, sliders and scroll views in it ignore the pointer.
// ignoreParentGroups starts a fresh chain at this group.
#pragma once

#include "platform/ui/ui_component.h"

namespace reef {

class Node;

class CanvasGroup final : public UiComponent {
    REEF_COMPONENT(CanvasGroup)
  public:
    UiRole Role() const override { return UiRole::Group; }

    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Product of the alphas of the enabled groups on `node` and its ancestors.
    static float AlphaInHierarchy(const Node* node);
    // False when an enabled group on `node` or an ancestor is not interactable.
    static bool InteractableInHierarchy(const Node* node);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace reef
