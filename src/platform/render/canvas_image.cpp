// Images: simple, sliced (nine-slice from the sprite border) and filled; raw images.
#include <algorithm>

#include "platform/core/node.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/render/canvas_renderer.h"
#include "platform/services/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"

namespace reef {

namespace {

// Texture uv of a point given in 0…1 of the sprite rect (y up).
Vec2 SpriteUv(const Sprite& s, Vec2 unit) {
    float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
    // Texture rows run from the top, hence 1 - y: in a texture 200 high, a rect at y 100 with
    // height 50 gives 0.75 for its bottom edge and 0.5 for its top.
    return {(s.rect.x + unit.x * s.rect.w) / tw, (s.rect.y + (1 - unit.y) * s.rect.h) / th};
}

}  // namespace

// Builds the shape in verts_ and idx_, taking node-local points to the world, and draws it in one
// call. Without a usable texture the shape gets the plain colour. A sliced image then becomes a
// simple rectangle, as it also does when its sprite has no border.
void CanvasRenderer::DrawImage(const Image& img, const Node&, Color color,
                               const UIEffect* effect) {
    const Sprite* sprite = img.GetSprite().get();
    const Texture* tex =
        sprite && sprite->texture && sprite->texture->width > 0 ? sprite->texture.get() : nullptr;
    const Rect r = img.DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    // A copy, because nodeWorld_ must stay unshifted for the shadow copies and the graphic still
    // to be drawn.
    Mat4 m = nodeWorld_;
    m.m[12] += drawOffset_.x;  // a shadow copy sits offset in world space
    m.m[13] += drawOffset_.y;
    auto world = [&](float x, float y) { return m.MultiplyPoint(Vec3(x, y, 0)).xy(); };
    verts_.clear();
    idx_.clear();

    if (img.Type() == ImageType::Filled) {
        Vec2 fan[kMaxFillPoints];
        int n = img.FillShape(fan);
        if (n < 3) return;
        for (int i = 0; i < n; ++i)
            verts_.push_back({world(r.x + fan[i].x * r.width, r.y + fan[i].y * r.height),
                              tex ? SpriteUv(*sprite, fan[i]) : Vec2{}, color});
        // A fan around point 0: five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (int i = 1; i + 1 < n; ++i) idx_.insert(idx_.end(), {0, i, i + 1});
    } else if (img.Type() == ImageType::Sliced && tex && sprite->border.Any()) {
        // Borders keep their size in canvas units (1 sprite pixel = 1 unit) and shrink
        // together when the rectangle is smaller than the two borders.
        const SpriteBorder& b = sprite->border;
        // With left and right borders of 30 and a width of 40, kx is 2/3: each border takes 20 and
        // the middle column has no width. The floor of 1e-3 avoids a division by zero when there
        // is no border in this direction.
        float kx = std::min(1.0f, r.width / std::max(b.left + b.right, 1e-3f));
        float ky = std::min(1.0f, r.height / std::max(b.bottom + b.top, 1e-3f));
        const float xs[4] = {r.x, r.x + b.left * kx, r.x + r.width - b.right * kx, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.bottom * ky, r.y + r.height - b.top * ky, r.y + r.height};
        const float sw = static_cast<float>(sprite->rect.w),
                    sh = static_cast<float>(sprite->rect.h);
        // The cuts in the texture use the full borders, so a squeezed border shows its whole
        // picture scaled down and not a cropped part.
        const float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
        const float vs[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                verts_.push_back({world(xs[i], ys[j]), SpriteUv(*sprite, {us[i], vs[j]}), color});
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // `a` is the cell's lower left corner in the grid of 4 × 4 points and a + 4 the
                // point above it. The middle cell has a = 5 and uses 5, 9, 10 and 6.
                int a = j * 4 + i;
                idx_.insert(idx_.end(), {a, a + 4, a + 5, a, a + 5, a + 1});
            }
    } else {
        const Vec2 unit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const Vec2& u : unit)
            verts_.push_back({world(r.x + u.x * r.width, r.y + u.y * r.height),
                              tex ? SpriteUv(*sprite, u) : Vec2{}, color});
        idx_.insert(idx_.end(), {0, 1, 2, 0, 2, 3});
    }
    ctx_.DrawTriangles(tex, TextureVariant::Normal, verts_, idx_);
    if (tex) {
        DrawEffectLayers(tex, verts_, idx_, effect);
    } else if (effect && !effect->IsIdentity()) {
        // A plain rectangle: its colour is simply drawn as the effect makes it look.
        for (DrawVertex& v : verts_) v.color = effect->Apply(v.color);
        ctx_.DrawTriangles(nullptr, TextureVariant::Normal, verts_, idx_);
    }
}

}  // namespace reef

namespace reef {

void CanvasRenderer::DrawRawImage(const RawImage& img, const Node&, Color color) {
    const RectLayout* rl = img.Layout();
    if (!rl) return;
    const Rect r = rl->LocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Texture* tex = img.GetTexture().get();
    if (tex && (tex->width <= 0 || tex->height <= 0)) tex = nullptr;
    Mat4 m = nodeWorld_;
    m.m[12] += drawOffset_.x;
    m.m[13] += drawOffset_.y;
    auto world = [&](float x, float y) { return m.MultiplyPoint(Vec3(x, y, 0)).xy(); };
    RawImage::Tile tiles[RawImage::kMaxTiles * RawImage::kMaxTiles];
    // Each tile pairs a part of the texture (`uv`) with its place in 0…1 of the rectangle
    // (`unit`).
    const int n = tex ? RawImage::Tiles(img.UvRect(), tiles) : 1;
    // Without a texture there is nothing to repeat, so one tile covers the whole rectangle in the
    // plain colour.
    if (!tex) tiles[0] = {{0, 0, 1, 1}, {0, 0, 1, 1}};
    verts_.clear();
    idx_.clear();
    for (int k = 0; k < n; ++k) {
        const Rect& uv = tiles[k].uv;
        const Rect& unit = tiles[k].unit;
        // Indices count from the tile's own first vertex: the second tile starts at 4 and uses
        // 4-5-6 and 4-6-7.
        const int base = static_cast<int>(verts_.size());
        const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const Vec2& c : corners) {
            const float x = r.x + (unit.x + c.x * unit.width) * r.width;
            const float y = r.y + (unit.y + c.y * unit.height) * r.height;
            // Texture rows run from the top.
            const Vec2 t{uv.x + c.x * uv.width, 1 - (uv.y + c.y * uv.height)};
            verts_.push_back({world(x, y), tex ? t : Vec2{}, color});
        }
        idx_.insert(idx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ctx_.DrawTriangles(tex, TextureVariant::Normal, verts_, idx_);
}

}  // namespace reef
