// Image: a sprite drawn in the node's rectangle.
//
// Simple draws the sprite stretched over the rectangle (fitted inside it, centred, with
// preserveAspect). Sliced draws it as a nine-slice panel using the sprite's border. Filled
// shows the part given by FillPolygon (image_fill.h): horizontal, vertical or radial.
// Without a sprite an image draws a plain rectangle in its colour.
#pragma once

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/rect_layout.h"

namespace reef {

struct Sprite;

enum class ImageType : uint8_t { Simple, Sliced, Filled };

class Image final : public Graphic {
    REEF_COMPONENT(Image)
  public:
    GraphicKind Kind() const override { return GraphicKind::Image; }

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }

    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0…1 (NaN counts as 0).
    void SetFillAmount(float a);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // The sprite's size in canvas units (zero without a sprite).
    Vec2 NativeSize() const;
    // Sizes the rectangle to the sprite's native size (anchors collapse to the lower one).
    void SetNativeSize();
    // Where the sprite is drawn in the node's own space: the rectangle, or with
    // preserveAspect the largest centred part of it with the sprite's proportions.
    Rect DrawRect() const;
    // The filled part (type Filled) as a fan in 0…1 of DrawRect(); see FillPolygon.
    int FillShape(Vec2 out[kMaxFillPoints]) const;

  private:
    std::shared_ptr<const Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace reef
