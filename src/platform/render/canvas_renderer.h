// Draws the scene tree onto a RenderContext: every active node in hierarchy order (a node,
// then its children in sibling order, so later siblings draw on top). Nodes outside any
// canvas draw first, then the root canvases in the UI's order. UI graphics (images, filled images,
// sliced panels, text labels) with canvas-group alpha, rect masks as clip rectangles, the UI
// effect's grey and flash, particle systems, skeletal figures, sprite and quad renderers, and
// text meshes.
#pragma once

#include "platform/core/math.h"
#include "platform/render/render_context.h"

namespace reef {

class Scene;
class Engine;
class Node;
class ParticleSystem;
class ArmatureDisplay;
class UIEffect;
class Image;
class SpriteRenderer;
class QuadRenderer;
class RawImage;
class Graphic;
class TextMesh;
class MeshRenderer;
struct Sprite;
struct TextLayout;
struct TextSource;

class CanvasRenderer {
  public:
    explicit CanvasRenderer(RenderContext& ctx) : ctx_(ctx) {}
    // One frame: BeginFrame, the scenes, EndFrame. False when the frame was exactly the last
    // one and was not drawn again (see RenderContext::EndFrame).
    bool DrawFrame(Engine& engine);
    // The scenes only (between the caller's BeginFrame and EndFrame).
    void DrawScenes(Engine& engine);

  private:
    // A node and its subtree. `world`: the walk outside canvases, which stops at a canvas.
    // `parentWorld`: the parent's LocalToWorld(), null for a node without a parent.
    void DrawNode(const Node& node, float alpha, bool world, const Mat4* parentWorld);
    void DrawImage(const Image& img, const Node& node, Color color, const UIEffect* effect);
    void DrawRawImage(const RawImage& img, const Node& node, Color color);
    void DrawWorldSprite(const SpriteRenderer& r, const Node& node, float alpha);
    void DrawWorldQuad(const QuadRenderer& r, const Node& node, float alpha);
    // A text label (a graphic of kind Text).
    void DrawLabel(const Graphic& label, const Node& node, Color color);
    // A text mesh, drawn by its node's mesh renderer.
    void DrawTextMesh(const TextMesh& mesh, const MeshRenderer& renderer, float alpha);
    // Laid-out text through `m` (layout units into the world), rasterised at pixelsPerUnit
    // and cached under `key`.
    void DrawTextBlock(const TextSource& source, const TextLayout& layout, float lineSpacing,
                       float pixelsPerUnit, RenderContext::TextKeyView key, const Mat4& m,
                       Color color);
    void DrawParticles(const ParticleSystem& ps, const Node& node, float alpha);
    void DrawArmature(const ArmatureDisplay& ad, float alpha, const UIEffect* effect);
    // A sprite quad with the UI effect's grey and flash layered over it.
    void DrawSpriteQuad(const Sprite& sprite, const Vec2 corners[4], float u0, float v0, float u1,
                        float v1, Color color, const UIEffect* effect);
    void DrawEffectLayers(const Texture* tex, std::span<const DrawVertex> v,
                          std::span<const int> idx, const UIEffect* effect);

    RenderContext& ctx_;
    // Draws the graphic's shadow and outline copies behind it.
    void DrawShadows(const Graphic& graphic, const Node& node, Color color);
    Vec2 drawOffset_;                // world offset of the copy being drawn (shadows)
    Mat4 nodeWorld_;                 // LocalToWorld() of the node being drawn
    std::vector<DrawVertex> verts_;  // reused geometry of the graphic being drawn
    std::vector<int> idx_;
    std::vector<DrawVertex> layerVerts_;  // the effect layers' copy
    const Scene* drawnScene_ = nullptr;   // the active scene of the last frame
};

}  // namespace reef
