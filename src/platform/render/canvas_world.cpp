// World renderers: sprites and textured quads outside the canvases.
#include "platform/core/node.h"
#include "platform/fx/renderers/world_renderers.h"
#include "platform/render/canvas_renderer.h"
#include "platform/services/sprite.h"
#include "platform/ui/raw_image.h"

namespace reef {

// Places the sprite by its pivot and hands the corners to DrawSpriteQuad with the full 0 to 1
// range and no UI effect. A missing sprite or texture, or an alpha that ends at zero or below,
// draws nothing.
void CanvasRenderer::DrawWorldSprite(const SpriteRenderer& r, const Node&, float alpha) {
    const Sprite* s = r.sprite.get();
    if (!s || !s->texture) return;
    Color c = r.color;
    c.a *= alpha;
    if (c.a <= 0) return;
    const Mat4 m = nodeWorld_;
    const Vec2 size = s->nativeSize;
    // The pivot is a fraction of the size and lands on the node's origin: size 100 by 50 with
    // pivot (0.5, 0) spans x from -50 to 50 and y from 0 to 50.
    const float x0 = -s->pivot.x * size.x, y0 = -s->pivot.y * size.y;
    const Vec2 corners[4] = {m.MultiplyPoint(Vec3(x0, y0, 0)).xy(),
                             m.MultiplyPoint(Vec3(x0, y0 + size.y, 0)).xy(),
                             m.MultiplyPoint(Vec3(x0 + size.x, y0 + size.y, 0)).xy(),
                             m.MultiplyPoint(Vec3(x0 + size.x, y0, 0)).xy()};
    DrawSpriteQuad(*s, corners, 0, 0, 1, 1, c, nullptr);
}

void CanvasRenderer::DrawWorldQuad(const QuadRenderer& r, const Node&, float alpha) {
    const Material* mat = r.DrawnMaterial();
    if (!mat || r.size.x <= 0 || r.size.y <= 0) return;
    Color c = mat->color;
    c.a *= alpha;
    if (c.a <= 0) return;
    const Texture* tex = mat->mainTexture.get();
    // A texture without a size counts as none, so the quad is still drawn, in the material's flat
    // colour.
    if (tex && (tex->width <= 0 || tex->height <= 0)) tex = nullptr;
    const Mat4 m = nodeWorld_;
    RawImage::Tile tiles[RawImage::kMaxTiles * RawImage::kMaxTiles];
    const Rect uvRect{mat->mainTextureOffset.x, mat->mainTextureOffset.y, mat->mainTextureScale.x,
                      mat->mainTextureScale.y};
    const int n = tex ? RawImage::Tiles(uvRect, tiles) : 1;
    if (!tex) tiles[0] = {{0, 0, 1, 1}, {0, 0, 1, 1}};
    verts_.clear();
    idx_.clear();
    const float x0 = -r.size.x * 0.5f, y0 = -r.size.y * 0.5f;
    for (int k = 0; k < n; ++k) {
        const Rect& uv = tiles[k].uv;
        const Rect& unit = tiles[k].unit;
        const int base = static_cast<int>(verts_.size());
        const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const Vec2& q : corners) {
            // A tile's unit rectangle is a fraction of the quad: with size.x 4, unit.x 0.5 and
            // unit.width 0.5, x runs from 0 to 2.
            const float x = x0 + (unit.x + q.x * unit.width) * r.size.x;
            const float y = y0 + (unit.y + q.y * unit.height) * r.size.y;
            // V is flipped: uv.y 0.25 with height 0.5 gives 0.75 at the bottom corners and 0.25 at
            // the top.
            const Vec2 t{uv.x + q.x * uv.width, 1 - (uv.y + q.y * uv.height)};
            verts_.push_back({m.MultiplyPoint(Vec3(x, y, 0)).xy(), tex ? t : Vec2{}, c});
        }
        // Indices count from the tile's first vertex, so the second tile uses 4, 5, 6 and 4, 6, 7.
        idx_.insert(idx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ctx_.DrawTriangles(tex, TextureVariant::Normal, verts_, idx_);
}

}  // namespace reef
