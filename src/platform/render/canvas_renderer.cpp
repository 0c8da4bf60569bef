/*
 * Draws a frame by walking the node trees depth first and sending triangles to the drawing
 * context. DrawFrame opens and closes the context's frame around DrawScenes, which picks the
 * starting nodes; DrawNode gathers a node's components, draws them and goes on to the children, so
 * a child lies over its parent. Alpha and the world matrix travel down as arguments, while
 * nodeWorld_ and drawOffset_ are members that drawing code reads, so they must be right before
 * each draw. Effects are laid as further layers over pixels already drawn.
 */
#include "platform/render/canvas_renderer.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/fx/effect/ui_effect.h"
#include "platform/fx/particles/particle_system.h"
#include "platform/fx/renderers/text_mesh.h"
#include "platform/fx/renderers/world_renderers.h"
#include "platform/fx/skeleton/armature_display.h"
#include "platform/services/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/ui_system.h"

namespace reef {

bool CanvasRenderer::DrawFrame(Engine& engine) {
    const CanvasScaler* scaler = CanvasScaler::Find(engine);
    Color backdrop = Color::FromBytes(0, 0, 0);
    if (auto* ui = engine.FindService<UiSystem>())
        for (const Canvas* c : ui->RootCanvases()) {
            backdrop = c->backdrop;  // the bottom canvas: the scene's own colour
            break;
        }
    // The same test is made again after the frame, so drawnScene_ must not change before then.
    if (engine.ActiveScene() != drawnScene_) {
        // A new scene's first frame: a pass that draws nothing hands the images it shows to
        // decoding threads as it meets them, and lays out the scene's text meanwhile.
        ImageDecoder decoder;
        ctx_.CollectUndecodedInto(&decoder);
        ctx_.BeginFrame(scaler ? scaler->screenMatchMode : ScreenMatchMode::Fit,
                        scaler ? scaler->matchWidthOrHeight : 0);
        DrawScenes(engine);
        ctx_.EndFrame();
        // Detached before the decoder goes out of scope, so the context does not keep a pointer to
        // a dead object.
        ctx_.CollectUndecodedInto(nullptr);
        decoder.Finish();
    }
    ctx_.BeginFrame(scaler ? scaler->screenMatchMode : ScreenMatchMode::Fit,
                    scaler ? scaler->matchWidthOrHeight : 0, backdrop);
    DrawScenes(engine);
    const bool drawn = ctx_.EndFrame();
    // The first frame of a new scene lets go of what only the scene before drew.
    if (engine.ActiveScene() != drawnScene_) {
        // Comes after EndFrame, because what the new scene draws is known once it has been through
        // a frame. Before the first scene there is nothing to let go.
        if (drawnScene_) ctx_.DropUploadsNotDrawn();
        drawnScene_ = engine.ActiveScene();
#ifdef __GLIBC__
        // The decoded pixels just uploaded and freed (some by the decoding threads, in
        // arenas of their own) go back to the system instead of waiting in the heap.
        malloc_trim(0);
#endif
    }
    return drawn;
}

void CanvasRenderer::DrawScenes(Engine& engine) {
    // Nodes outside every canvas (world-space figures and effects) draw first, behind the
    // interface; then the root canvases in the UI's order (sort order, then enabling order).
    for (Scene* s : {engine.ActiveScene(), &engine.PersistentScene()})
        if (s)
            for (int i = 0; i < s->RootCount(); ++i)
                DrawNode(*s->Root(i), 1.0f, /*world=*/true, nullptr);
    if (auto* ui = engine.FindService<UiSystem>())
        for (const Canvas* c : ui->RootCanvases())
            if (const Node* n = c->GetNode()) {
                const Node* parent = n->Parent();
                const Mat4 parentWorld = parent ? parent->LocalToWorld() : Mat4{};
                // The walk starts at the canvas, so what its ancestors would have passed down,
                // group alpha and world matrix, is worked out here. The matrix is a local passed
                // by pointer, which lives as long as this call.
                DrawNode(*n, CanvasGroup::AlphaInHierarchy(parent), false,
                         parent ? &parentWorld : nullptr);
            }
}

// Draws a node and its subtree. Components are gathered first and drawn afterwards in a fixed
// order, whatever their order on the node. A null `parentWorld` means that the local matrix is
// already the world matrix.
void CanvasRenderer::DrawNode(const Node& node, float alpha, bool world, const Mat4* parentWorld) {
    if (!node.ActiveInHierarchy() || node.IsPendingDestroy()) return;
    const Graphic* graphic = nullptr;
    const ParticleSystem* particles = nullptr;
    const ArmatureDisplay* armature = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const QuadRenderer* quad = nullptr;
    const TextMesh* textMesh = nullptr;
    const MeshRenderer* meshRenderer = nullptr;
    bool mask = false, hasShadow = false;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        // A disabled component counts as absent: a disabled group does not fade and a disabled
        // mask does not clip.
        if (!c->Enabled()) continue;
        switch (c->GetDrawRole()) {
            case DrawRole::Ui: {
                const auto* u = static_cast<const UiComponent*>(c);
                // Drawing starts after this loop, so returning here leaves out the canvas node
                // completely, with its children.
                if (world && u->Role() == UiRole::Canvas) return;  // drawn with the canvases
                switch (u->Role()) {
                    case UiRole::Group: {
                        const auto* g = static_cast<const CanvasGroup*>(u);
                        // Under a parent at 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores
                        // its parents. The result fades this node's own graphics too, since they
                        // are drawn after the loop.
                        alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
                        break;
                    }
                    case UiRole::Graphic:
                        // A later graphic replaces an earlier one, unlike the world kinds below,
                        // where the first enabled one is kept.
                        graphic = static_cast<const Graphic*>(u);
                        break;
                    case UiRole::Mask:
                        mask = true;
                        break;
                    default:
                        break;
                }
                break;
            }
            case DrawRole::Particles:
                if (!particles) particles = static_cast<const ParticleSystem*>(c);
                break;
            case DrawRole::Armature:
                if (!armature) armature = static_cast<const ArmatureDisplay*>(c);
                break;
            case DrawRole::SpriteRenderer:
                if (!sprite) sprite = static_cast<const SpriteRenderer*>(c);
                break;
            case DrawRole::QuadRenderer:
                if (!quad) quad = static_cast<const QuadRenderer*>(c);
                break;
            case DrawRole::TextMesh:
                if (!textMesh) textMesh = static_cast<const TextMesh*>(c);
                break;
            case DrawRole::MeshRenderer:
                if (!meshRenderer) meshRenderer = static_cast<const MeshRenderer*>(c);
                break;
            case DrawRole::Shadow:
                hasShadow = true;
                break;
            case DrawRole::Effect:
            case DrawRole::None:
                break;
        }
    }
    if (alpha <= 0) return;  // an invisible group hides its whole subtree
    // The same product Node::LocalToWorld() makes, once per node instead of once per
    // ancestor and drawn descendant.
    const Mat4 nodeWorld = parentWorld ? *parentWorld * node.LocalMatrix() : node.LocalMatrix();
    // The drawing methods read the member, but the recursion overwrites it, so the children get a
    // pointer to the local copy instead.
    nodeWorld_ = nodeWorld;

    const UIEffect* effect = (graphic || armature) ? UIEffect::Find(node) : nullptr;
    if (graphic) {
        Color c = graphic->GetColor() * graphic->Tint();
        c.a *= alpha;
        // A fully transparent graphic drops its shadows as well, but the node's mask and children
        // still count.
        if (c.a > 0) {
            if (hasShadow) DrawShadows(*graphic, node, c);
            if (graphic->Kind() == GraphicKind::Image)
                DrawImage(static_cast<const Image&>(*graphic), node, c, effect);
            else if (graphic->Kind() == GraphicKind::RawImage)
                DrawRawImage(static_cast<const RawImage&>(*graphic), node, c);
            else if (graphic->Kind() == GraphicKind::Text)
                DrawLabel(*graphic, node, c);
        }
    }
    if (quad) DrawWorldQuad(*quad, node, alpha);
    if (sprite) DrawWorldSprite(*sprite, node, alpha);
    // A text mesh needs an enabled MeshRenderer on the same node; either one alone draws nothing.
    if (textMesh && meshRenderer) DrawTextMesh(*textMesh, *meshRenderer, alpha);
    if (armature) DrawArmature(*armature, alpha, effect);
    if (particles) DrawParticles(*particles, node, alpha);

    // Set up after the node's own drawing, so a mask clips the children and not its own graphic. A
    // mask on a node without a RectLayout clips nothing.
    const RectLayout* clip = mask ? RectLayout::Of(&node) : nullptr;
    if (clip) {
        Rect w = clip->WorldRect();
        ctx_.PushClip({w.x, w.y, w.x + w.width, w.y + w.height});
    }
    for (const auto& child : node.Children()) DrawNode(*child, alpha, world, &nodeWorld);
    if (clip) ctx_.PopClip();
}

// Draws the copies by calling the graphic's usual drawing method once for each offset; the caller
// draws the graphic itself afterwards, on top. nodeWorld_ must already be that of `node`.
void CanvasRenderer::DrawShadows(const Graphic& graphic, const Node& node, Color color) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        const Component* comp = node.ComponentAt(i);
        if (comp->GetDrawRole() != DrawRole::Shadow || !comp->Enabled()) continue;
        const auto* shadow = static_cast<const Shadow*>(comp);
        const Color copy = shadow->CopyColor(color);
        if (copy.a <= 0) continue;
        Vec2 offsets[Shadow::kMaxCopies];
        const int n = shadow->Offsets(offsets);
        for (int k = 0; k < n; ++k) {
            drawOffset_ = offsets[k];
            if (graphic.Kind() == GraphicKind::Image)
                DrawImage(static_cast<const Image&>(graphic), node, copy, nullptr);
            else if (graphic.Kind() == GraphicKind::RawImage)
                DrawRawImage(static_cast<const RawImage&>(graphic), node, copy);
            else if (graphic.Kind() == GraphicKind::Text)
                DrawLabel(graphic, node, copy);
        }
    }
    // Without this reset the graphic itself, and what is drawn after it, would be shifted by the
    // last copy's offset.
    drawOffset_ = {};
}

void CanvasRenderer::DrawEffectLayers(const Texture* tex, std::span<const DrawVertex> v,
                                      std::span<const int> idx, const UIEffect* effect) {
    if (!effect || effect->IsIdentity() || !tex) return;
    // Layers over the plain pixels: grey blended by the effect factor, then the flash colour
    // blended by the colour factor. For opaque pixels this is exactly the effect's blend.
    auto layer = [&](TextureVariant variant, Color tint, float factor) {
        if (factor <= 0) return;
        // Needs a buffer of its own, because `v` can be a view of verts_, as it is when DrawImage
        // calls.
        layerVerts_.assign(v.begin(), v.end());
        // The vertex alpha stays in the product so that a faded image gets faded layers: alpha 0.5
        // and factor 0.4 give 0.2. The alpha of `tint` is not used.
        for (DrawVertex& d : layerVerts_) d.color = {tint.r, tint.g, tint.b, d.color.a * factor};
        ctx_.DrawTriangles(tex, variant, layerVerts_, idx);
    };
    // The first vertex speaks for the whole shape, as the callers give all vertices one colour.
    Color base = v.empty() ? Color::White() : v[0].color;
    // The grey of a tinted pixel is the grey of the texel scaled by the tint's luminance.
    float lum = 0.299f * base.r + 0.587f * base.g + 0.114f * base.b;
    // Grey goes first, so that the flash colour covers the greyed pixels. A pure red tint gives a
    // luminance of 0.299.
    layer(TextureVariant::Grey, {lum, lum, lum, 1}, effect->EffectFactor());
    layer(TextureVariant::White, effect->FlashColor(), effect->ColorFactor());
}

// Corners run lower left, upper left, upper right, lower right; another order would turn or mirror
// the picture.
void CanvasRenderer::DrawSpriteQuad(const Sprite& sprite, const Vec2 corners[4], float u0, float v0,
                                    float u1, float v1, Color color, const UIEffect* effect) {
    const Texture* tex = sprite.texture.get();
    if (!tex || tex->width <= 0 || tex->height <= 0) return;
    // Sprite-relative uv (0…1 of the sprite rect) into texture uv.
    float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    auto U = [&](float u) { return (sprite.rect.x + u * sprite.rect.w) / tw; };
    auto V = [&](float v) { return (sprite.rect.y + (1 - v) * sprite.rect.h) / th; };
    const DrawVertex q[4] = {{corners[0], {U(u0), V(v0)}, color},
                             {corners[1], {U(u0), V(v1)}, color},
                             {corners[2], {U(u1), V(v1)}, color},
                             {corners[3], {U(u1), V(v0)}, color}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    ctx_.DrawTriangles(tex, TextureVariant::Normal, q, kQuad);
    DrawEffectLayers(tex, q, kQuad, effect);
}

void CanvasRenderer::DrawParticles(const ParticleSystem& ps, const Node&, float alpha) {
    auto particles = ps.Particles();
    if (particles.empty()) return;
    // Local particles are taken through the node's matrix below; the positions of others are used
    // as world points as they stand.
    const bool local = ps.main.simulationSpace == SimulationSpace::Local;
    const Mat4& m = nodeWorld_;
    const Sprite* sprite = ps.sprite.get();
    for (const Particle& p : particles) {
        Color c = p.color;
        c.a *= alpha;
        if (c.a <= 0 || p.size <= 0) continue;
        // `cs` and `sn` already include half the size, so the corners are (±h, ±h) turned
        // counter-clockwise. Size 2 at 90° gives cs = 0 and sn = 1, and the corner (-1, -1) lands
        // at (1, -1).
        float h = p.size / 2, r = p.rotation * kDeg2Rad, cs = std::cos(r) * h, sn = std::sin(r) * h;
        Vec2 corners[4] = {
            p.position + Vec2{-cs + sn, -sn - cs}, p.position + Vec2{-cs - sn, -sn + cs},
            p.position + Vec2{cs - sn, sn + cs}, p.position + Vec2{cs + sn, sn - cs}};
        if (local)
            for (Vec2& v : corners) v = m.MultiplyPoint(Vec3(v)).xy();
        if (sprite) {
            DrawSpriteQuad(*sprite, corners, 0, 0, 1, 1, c, nullptr);
        } else {
            ctx_.DrawQuad(nullptr, TextureVariant::Normal, corners, 0, 0, 1, 1, c);
        }
    }
}

void CanvasRenderer::DrawArmature(const ArmatureDisplay& ad, float alpha, const UIEffect* effect) {
    auto slots = ad.Slots();
    const Color tint = ad.color.WithAlpha(ad.color.a * alpha);
    // Slots are drawn in list order, later ones over earlier ones. `i` has to count slots without
    // a sprite too, because SlotWorldMatrix takes the place in the list.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const Sprite* s = slots[i].sprite.get();
        if (!s) continue;
        Affine2 m = ad.SlotWorldMatrix(i);
        float w = static_cast<float>(s->rect.w), h = static_cast<float>(s->rect.h);
        // Puts the sprite's pivot at the slot's origin: 100 × 40 with pivot (0.5, 0.5) spans
        // -50…50 by -20…20.
        float x0 = -s->pivot.x * w, y0 = -s->pivot.y * h, x1 = x0 + w, y1 = y0 + h;
        Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0, y1}), m.Apply({x1, y1}),
                           m.Apply({x1, y0})};
        DrawSpriteQuad(*s, corners, 0, 0, 1, 1, tint, effect);
    }
}

}  // namespace reef
