// Drawing primitives over one SDL renderer, in canvas units: textured triangles batched by
// texture, rectangles of sprites, text labels, clipping rectangles. Textures are uploaded
// lazily from reef::Texture and cached by identity (with grey and white variants); text is
// rasterised once per distinct (text, size, style, wrap width) and cached. Both caches are
// LRU with a byte budget.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/render/lru_cache.h"
#include "platform/render/soft_triangle.h"
#include "platform/render/text_raster.h"
#include "platform/services/texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace reef {

// Which form of a texture to draw.
enum class TextureVariant : uint8_t {
    Normal,
    Grey,   // luminance, alpha kept (the UI effect's grey)
    White,  // white silhouette, alpha kept (tinted by the vertex colour: flashes)
};

// Where the canvas sits in the output: output pixel = offset + canvas * scale (y flipped).
struct CanvasViewport {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    int outputW = 0, outputH = 0;
    // Canvas units (y up) ↔ output pixels (y down).
    Vec2 ToOutput(Vec2 c) const;
    Vec2 ToCanvas(Vec2 px) const;
};

struct Rect2 {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // canvas units
};

struct DrawVertex {
    Vec2 pos;  // canvas units
    Vec2 uv;   // 0…1 of the texture, origin top left
    Color color;
};

struct RenderStats {
    int drawCalls = 0;        // batches sent to SDL this frame
    int textureUploads = 0;   // textures made this frame (cache misses)
    int textRasters = 0;      // labels rasterised this frame
    int directTriangles = 0;  // triangles drawn straight into a software surface
};

// Sees every drawing call of a RenderContext, in canvas units, before it is batched: lets a
// tool replay a frame elsewhere (see draw_list.h).
class DrawRecorder {
  public:
    virtual ~DrawRecorder() = default;
    virtual void Triangles(const Texture* texture, TextureVariant variant,
                           std::span<const DrawVertex> vertices, std::span<const int> indices) = 0;
    // A run of text on one line: its top left corner and font size in canvas units.
    virtual void Text(std::string_view text, float fontSize, bool bold, bool italic, Vec2 topLeft,
                      Color color) = 0;
    // A clip pushed (the intersected rectangle), or popped (null).
    virtual void Clip(const Rect2* rect) = 0;
};

class RenderContext {
  public:
    static constexpr float kCanvasW = 1080, kCanvasH = 1920;

    // `fonts` may be null (text is then skipped). Budgets are in bytes of texels.
    RenderContext(SDL_Renderer* renderer, FontSet* fonts, size_t textureBudget = 256u << 20,
                  size_t textBudget = 64u << 20);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Clears the output (letterbox bars black) and fits the canvas into it.
    // Clears the output (letterbox bars black) and places the canvas in it: whole and
    // letterboxed (Fit), or scaled as a canvas scaler says (see canvas_scaler.h), centred.
    void BeginFrame(ScreenMatchMode mode = ScreenMatchMode::Fit, float matchWidthOrHeight = 0,
                    Color backdrop = Color::FromBytes(0, 0, 0));
    // Sends what is batched.
    void EndFrame();
    const CanvasViewport& Viewport() const { return viewport_; }
    const RenderStats& Stats() const { return stats_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    FontSet* Fonts() const { return fonts_; }

    // Triangles of one texture (null: untextured), batched with neighbours of the same one.
    void DrawTriangles(const Texture* texture, TextureVariant variant,
                       std::span<const DrawVertex> vertices, std::span<const int> indices);
    // A quad: corners in canvas units (lower left, upper left, upper right, lower right),
    // uv rectangle of the texture (u0, v0 top left … u1, v1 bottom right).
    void DrawQuad(const Texture* texture, TextureVariant variant, const Vec2 corners[4], float u0,
                  float v0, float u1, float v1, Color color);

    // Identity of a rasterised text: everything that changes its pixels.
    struct TextKeyView {
        std::string_view text;   // the source text, tags included
        int px = 0;              // font size in output pixels
        int wrapPx = 0;          // wrap width in output pixels (0: none)
        int heightPx = 0;        // box height in output pixels (0: unbounded)
        int spacing1000 = 1000;  // line spacing × 1000
        uint16_t flags = 0;      // style, alignment and overflow bits of the caller
        uint32_t plainRgb = 0;   // tagged texts: the untagged runs' colour (PlainRgb); else 0
    };
    // A tagged text bakes the label's colour into its untagged runs (its texture cannot be
    // tinted without tinting the tags' colours too), so that colour is part of its identity.
    static uint32_t PlainRgb(Color tint);
    // Draws a cached text texture over `corners`; on a miss `make(user)` rasterises it
    // (white where the text has no colour of its own, so `tint` colours it; `tagged`
    // texts keep their colours, untagged runs included, and take only the tint's alpha).
    void DrawTextTexture(const TextKeyView& key, bool tagged, SDL_Surface* (*make)(void* user),
                         void* user, const Vec2 corners[4], Color tint);

    // Text in a node's rect. `corners` are the rect's world corners (as DrawQuad); `rectSize`
    // its size in canvas units; `fontSize` in canvas units. The text is rasterised at the
    // output's pixel scale, tinted with `color` (rich-text colours keep theirs) and placed by
    // the alignment inside the rect. Returns false when no font is available.
    bool DrawText(std::string_view text, float fontSize, bool bold, bool italic, float lineSpacing,
                  bool wrap, TextAlignH alignH, TextAlignV alignV, const Vec2 corners[4],
                  Vec2 rectSize, Color color);

    // Clipping to axis-aligned canvas rectangles; nested clips intersect.
    void PushClip(const Rect2& canvasRect);
    void PopClip();

    // Whether triangles of software-rendered textures may be drawn directly into the output
    // (on by default where possible); off, every triangle goes through SDL.
    void SetDirectTriangles(bool on) { direct_ = on; }

    // Hands every later drawing call to `recorder` too (null: none); drawing goes on as usual.
    void SetRecorder(DrawRecorder* recorder) { recorder_ = recorder; }
    DrawRecorder* Recorder() const { return recorder_; }

    // While `wanted` is set, drawing draws nothing: it lists the textures that would have to
    // be decoded first (so they can be decoded together; see DecodeTextures). Null: draws.
    void CollectUndecoded(std::vector<const Texture*>* wanted) { collect_ = wanted; }

    // Forgets the uploads the current frame has not drawn (e.g. those of a scene that ended);
    // they are made again, from their image files, when drawn again.
    void DropUploadsNotDrawn();

    // Forgets every cached texture (e.g. when the renderer is about to go).
    void ClearCaches();
    size_t TextureCacheSize() const { return textures_.Size(); }
    size_t TextCacheSize() const { return texts_.Size(); }

  private:
    struct TexKey {
        const Texture* texture;
        TextureVariant variant;
        bool operator==(const TexKey&) const = default;
    };
    struct TexKeyHash {
        size_t operator()(const TexKey& k) const {
            return std::hash<const void*>()(k.texture) * 31 + static_cast<size_t>(k.variant);
        }
    };
    struct TextKey {
        std::string text;
        int px, wrapPx, heightPx, spacing1000;
        uint16_t flags;
        uint32_t plainRgb;
        bool operator==(const TextKey&) const = default;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& k) const;
        size_t operator()(const TextKey& k) const { return (*this)(View(k)); }
    };
    struct TextEq {
        using is_transparent = void;
        bool operator()(const TextKeyView& a, const TextKeyView& b) const;
        bool operator()(const TextKey& a, const TextKey& b) const {
            return (*this)(View(a), View(b));
        }
        bool operator()(const TextKeyView& a, const TextKey& b) const {
            return (*this)(a, View(b));
        }
        bool operator()(const TextKey& a, const TextKeyView& b) const {
            return (*this)(View(a), b);
        }
    };
    static TextKeyView View(const TextKey& k) {
        return {k.text, k.px, k.wrapPx, k.heightPx, k.spacing1000, k.flags, k.plainRgb};
    }
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool tagged = false;  // carries its own colours
    };

    // An upload remembers what it was made from, so a new Texture at a freed one's
    // address is not mistaken for it.
    struct TexEntry {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;  // the Texture's id
        int w = 0, h = 0;
        ArgbPixels texels;  // the upload's pixels where the renderer lets them be read
        uint64_t frame = 0;  // the last frame that drew it
    };
    static constexpr size_t kScratchBytes = 256u << 10;  // rows converted at a time on upload
    // The upload of a texture's variant (made on a miss); null when it cannot be made.
    const TexEntry* TextureFor(const Texture& t, TextureVariant v);
    // Adds triangles to the batch of this SDL texture.
    // `texels`: the texture's pixels when they can be read (software textures), else null.
    void Push(SDL_Texture* tex, const ArgbPixels* texels, std::span<const DrawVertex> vertices,
              std::span<const int> indices);
    // Draws the batch straight into the output surface; false (nothing drawn) when some
    // triangle of it must go through SDL.
    bool FlushDirect();
    // SDL's software triangle filler overflows (and writes out of bounds) when a textured
    // triangle spans more than about 2^19 texture-pixels × output-pixels on an axis; such
    // triangles are cut into quarters until they are below this.
    static constexpr float kSoftwareSpan = 262144.0f;
    // Draws an unrotated, evenly coloured quad of the batch texture as a blit; false when
    // the quad is not one.
    bool TryBlit(SDL_Texture* tex, const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                 const DrawVertex& d);
    void PushSplit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int depth);
    void PushRaw(std::span<const DrawVertex> vertices, std::span<const int> indices);
    void Flush();
    void ApplyClip();

    SDL_Renderer* renderer_;
    FontSet* fonts_;
    CanvasViewport viewport_;
    RenderStats stats_;
    LruCache<TexKey, TexEntry, TexKeyHash, std::equal_to<>> textures_;
    LruCache<TextKey, TextEntry, TextHash, TextEq> texts_;

    // The batch being collected.
    SDL_Texture* batchTexture_ = nullptr;
    int batchTexW_ = 0, batchTexH_ = 0;
    bool software_ = false;  // the renderer is SDL's software renderer
    ArgbPixels output_;      // the software renderer's ARGB surface, when known
    ArgbPixels batchTexels_;
    bool direct_ = true;
    DrawRecorder* recorder_ = nullptr;
    std::vector<const Texture*>* collect_ = nullptr;
    std::vector<float> xy_, uv_;
    std::vector<uint32_t> colors_;  // SDL_Color bytes
    std::vector<int> indices_;
    std::vector<uint8_t> scratch_;  // rows of a texture being uploaded (≤ kScratchBytes)
    uint64_t frame_ = 0;            // frames begun
    std::vector<Rect2> clips_;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } clipPx_;  // the innermost clip in output pixels
};

}  // namespace reef
