// Graphic: the base of everything the renderer draws on a canvas (images, text labels).
//
// The drawn colour is GetColor() × Tint() × the alpha of the enclosing canvas groups.
// The tint belongs to state transitions (a pressed or disabled button) so that tweens and
// game code own the colour itself.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_component.h"

namespace reef {

class Node;
class RectLayout;

enum class GraphicKind { Image, Text, RawImage, Other };

class Graphic : public UiComponent {
  public:
    UiRole Role() const override { return UiRole::Graphic; }
    virtual GraphicKind Kind() const { return GraphicKind::Other; }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Whether the pointer can hit this graphic ("touchable").
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Transition tint, multiplied into the drawn colour (white: none).
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // The rectangle of this graphic's node (nullptr when the node has none).
    RectLayout* Layout() const;
    // Whether a point in the node's own space hits the graphic (its rectangle).
    virtual bool HitLocal(Vec2 local) const;

    // Sets the raycast flag of every graphic at and under `root`.
    static void SetRaycastTargets(Node& root, bool on, bool includeInactive = true);

  protected:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace reef
