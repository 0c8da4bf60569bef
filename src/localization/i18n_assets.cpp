/*
 * Puts the asset chosen by the shared swap code on its target: an image is also resized by
 * sizeMode, and a frame-index widget gets the new list and its own index again.
 */
#include "localization/i18n_assets.h"

#include "platform/services/sprite.h"
#include "platform/ui/rect_layout.h"

namespace BrinUtils::I18n {

void I18NImage::Apply(reef::Image& img, const SpritePtr& sprite) {
    img.SetSprite(sprite);
    reef::RectLayout* rect = img.Layout();
    // A null sprite has still been passed to the image; only the resizing is skipped.
    if (!rect || !sprite) return;
    switch (sizeMode) {
        case SIZE_MODE::NONE: break;
        case SIZE_MODE::NATIVE_SIZE: img.SetNativeSize(); break;
        case SIZE_MODE::KEEP_HEIGHT: {
            // Read before SetNativeSize changes the rect: height 50 with a 200×100 sprite ends as
            // 100×50.
            const float h = rect->Height();
            img.SetNativeSize();
            const reef::Vec2 native = rect->Size();
            if (native.y > 0) rect->SetSize({native.x * h / native.y, h});
            break;
        }
        case SIZE_MODE::KEEP_WIDTH: {
            const float w = rect->Width();
            img.SetNativeSize();
            const reef::Vec2 native = rect->Size();
            if (native.x > 0) rect->SetSize({w, native.y * w / native.x});
            break;
        }
    }
}

void I18NFrameIndex::Apply(UIFrameIndex& f, const SpriteList& sprites) {
    f.sprites = sprites;
    f.index(f.index());
}

}  // namespace BrinUtils::I18n
