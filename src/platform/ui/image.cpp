/*
 * Sizes an image from its sprite, works out where the sprite is drawn and passes the fill settings
 * on to FillPolygon.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/services/sprite.h"

namespace reef {

void Image::SetFillAmount(float a) { fillAmount_ = a > 0 ? std::min(a, 1.0f) : 0.0f; }

Vec2 Image::NativeSize() const { return sprite_ ? sprite_->nativeSize : Vec2{}; }

void Image::SetNativeSize() {
    RectLayout* r = Layout();
    if (!r || !sprite_) return;
    r->SetAnchors(r->AnchorMin(), r->AnchorMin());
    r->SetSizeDelta(NativeSize());
}

Rect Image::DrawRect() const {
    const RectLayout* rl = Layout();
    if (!rl) return {};
    Rect r = rl->LocalRect();
    Vec2 ns = NativeSize();
    // Zero sizes leave here, before the divisions below; a missing sprite counts as zero size.
    if (!preserveAspect_ || type_ == ImageType::Sliced || ns.x <= 0 || ns.y <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    float aspect = ns.x / ns.y;
    // The rectangle is too wide, so height decides: a square sprite in 200 × 100 becomes 100 wide,
    // moved right by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

int Image::FillShape(Vec2 out[kMaxFillPoints]) const {
    return FillPolygon(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_, out);
}

}  // namespace reef
