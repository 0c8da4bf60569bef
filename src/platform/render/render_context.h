// Drawing primitives over one SDL renderer, in canvas units: textured triangles batched by
// texture, rectangles of sprites, text labels, clipping rectangles. Textures are uploaded
// lazily from reef::Texture and cached by identity (with grey and white variants); text is
// rasterised once per distinct (text, size, style, wrap width) and cached. Both caches are
// LRU with a byte budget.
//
// Between BeginFrame and EndFrame the drawing is recorded, not drawn: EndFrame draws it, and
// skips it when it is exactly what the last drawn frame showed (a still screen costs the walk
// and a comparison, not a redraw). Drawing starts at the last opaque quad that covers the
// whole output (what lies under it is never seen), and draws that are fully transparent are
// left out. Outside a frame, drawing goes straight to the renderer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/render/lru_cache.h"
#include "platform/render/quad_trim.h"
#include "platform/render/soft_triangle.h"
#include "platform/render/text_raster.h"
#include "platform/services/texture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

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
    bool operator==(const CanvasViewport&) const = default;
};

struct Rect2 {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // canvas units
    bool operator==(const Rect2&) const = default;
    // The part inside both; an empty result keeps a zero size (never a negative one).
    Rect2 Intersect(const Rect2& o) const {
        Rect2 r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
        r.xMax = std::max(r.xMax, r.xMin);
        r.yMax = std::max(r.yMax, r.yMin);
        return r;
    }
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
    int culled = 0;           // recorded draws left out: transparent, or under an opaque cover
    int trimmed = 0;          // blits (GPU: quads) drawn only over their texels with any alpha
    int nearest = 0;          // GPU quads drawn 1:1 with nearest sampling
    bool covered = false;     // an opaque draw covered the whole output: no clear either
    bool drawn = false;       // EndFrame drew the frame (false: unchanged, or not ended yet)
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
    // Draws what was recorded since BeginFrame, unless it is exactly the last drawn frame
    // and nothing since has touched the output; sends what is batched. Returns whether it
    // drew: false means the output still holds the last frame, which need not be presented
    // again.
    bool EndFrame();
    // The next frame is drawn in full even when it matches the last one: the output was lost
    // or is about to be read (a window exposed, a presented back buffer, a screenshot).
    void Invalidate() { lastValid_ = false; }
    // Whether a frame identical to the last drawn one is skipped (on by default).
    void SetSkipUnchanged(bool on) { skipUnchanged_ = on; }
    // The shortcuts that leave the pixels as they are: draws under an opaque cover left out,
    // pre-scaled copies for scaled software blits (on by default). Off, everything is drawn
    // the long way, for comparisons.
    // Draws as on a GPU renderer (quads trimmed to their visible texels, 1:1 quads sampled
    // nearest, everything through SDL's geometry) even over the software one: the GPU path's
    // pixels can be compared where no GPU output can be read back.
    void UseGpuPath(bool on) {
        gpuPath_ = on;
        Invalidate();
    }
    void SetShortcuts(bool on) {
        shortcuts_ = on;
        Invalidate();
    }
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
        int font = 0;            // the font set's font number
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
    void SetDirectTriangles(bool on) {
        direct_ = on;
        Invalidate();
    }

    // Hands every later drawing call to `recorder` too (null: none); drawing goes on as usual.
    void SetRecorder(DrawRecorder* recorder) {
        recorder_ = recorder;
        recorderClips_.clear();
    }
    DrawRecorder* Recorder() const { return recorder_; }

    // While `wanted` is set, drawing draws nothing: it lists the textures that would have to
    // be decoded first (so they can be decoded together; see DecodeTextures). Null: draws.
    void CollectUndecoded(std::vector<const Texture*>* wanted) { collect_ = wanted; }
    // The same, handing each such texture to `decoder` as it is met (decoded meanwhile on
    // its threads; finish it before drawing). Null: draws.
    void CollectUndecodedInto(ImageDecoder* decoder) { decoder_ = decoder; }

    // Forgets the uploads the current frame has not drawn (e.g. those of a scene that ended);
    // they are made again, from their image files, when drawn again.
    void DropUploadsNotDrawn();

    // Forgets every cached texture (e.g. when the renderer is about to go).
    void ClearCaches();
    size_t TextureCacheSize() const { return textures_.Size(); }
    // Pre-scaled copies the software renderer keeps (see ScaledCopyFor).
    size_t ScaledCopyCount() const;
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
        int font;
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
        return {k.text, k.px, k.wrapPx, k.heightPx, k.spacing1000, k.flags, k.plainRgb, k.font};
    }
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool tagged = false;  // carries its own colours
        ArgbPixels texels;    // its pixels where the renderer lets them be read
        TexelRect visible;    // its texels with any alpha
    };

    // An upload remembers what it was made from, so a new Texture at a freed one's
    // address is not mistaken for it.
    struct TexEntry {
        SDL_Texture* texture = nullptr;
        uint64_t id = 0;  // the Texture's id
        int w = 0, h = 0;
        ArgbPixels texels;  // the upload's pixels where the renderer lets them be read
        uint64_t frame = 0;  // the last frame that drew it
        bool opaque = false;  // every texel has full alpha
        TexelRect visible;    // its texels with any alpha
        int shrink = 1;       // uploaded at 1 / shrink of the image's size (texture_shrink.h)
    };
    static constexpr size_t kScratchBytes = 256u << 10;  // rows converted at a time on upload
    // The upload of a texture's variant (made on a miss); null when it cannot be made.
    const TexEntry* TextureFor(const Texture& t, TextureVariant v);
    // One recorded draw or clip change of the frame being collected.
    struct Op {
        enum class Kind : uint8_t { Draw, PushClip, PopClip } kind = Kind::Draw;
        bool opaque = false;          // Draw: its texture is fully opaque (or it has none)
        SDL_Texture* texture = nullptr;
        ArgbPixels texels;
        TexelRect visible;            // Draw: the texture's texels with any alpha
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rect2 clip;                   // PushClip
        bool operator==(const Op& o) const {
            return kind == o.kind && opaque == o.opaque && texture == o.texture &&
                   texels.pixels == o.texels.pixels && visible == o.visible && firstVertex == o.firstVertex &&
                   vertexCount == o.vertexCount && firstIndex == o.firstIndex &&
                   indexCount == o.indexCount && clip == o.clip;
        }
    };
    struct Recording {
        std::vector<Op> ops;
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
        CanvasViewport viewport;
        Color backdrop;  // the clear colour
        void Clear() {
            ops.clear();
            vertices.clear();
            indices.clear();
        }
        bool SameAs(const Recording& o) const;
    };
    // Records (inside a frame) or draws (outside one) triangles of an SDL texture.
    void Submit(SDL_Texture* tex, const ArgbPixels* texels, const TexelRect& visible, bool opaque,
                std::span<const DrawVertex> vertices, std::span<const int> indices);
    // Whether a recorded draw is an opaque rectangle over the whole output.
    bool CoversOutput(const Op& op) const;
    // Draws the recording of the frame.
    void Replay();
    void PushClipNow(const Rect2& canvasRect);
    void PopClipNow();
    // Releases an SDL texture that left a cache: at once, or after the frame when a
    // recorded draw may still use it.
    void Release(SDL_Texture* tex);

    // Adds triangles to the batch of this SDL texture.
    // `texels`: the texture's pixels when they can be read (software textures), else null.
    // `visible`: the texture's texels with any alpha (the GPU path trims quads to them).
    void Push(SDL_Texture* tex, const ArgbPixels* texels, const TexelRect& visible,
              std::span<const DrawVertex> vertices, std::span<const int> indices);
    // The GPU path: unrotated quads cut to the visible texels and drawn 1:1 with nearest
    // sampling; anything else as it comes.
    void PushGpu(const TexelRect& visible, std::span<const DrawVertex> vertices,
                 std::span<const int> indices);
    // Adds a box in output pixels to the batch.
    void PushBox(const QuadBox& q, const Color& color);
    // The batch's sampling; a change sends what is batched first.
    void SetBatchNearest(bool nearest);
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
    // SDL's software renderer stretches a scaled, blended blit (and flips a flipped one) into
    // temporary surfaces each time. A source rectangle of a texture drawn at one size and
    // flip in two frames running gets a copy stretched and flipped the same way once, kept,
    // and blitted 1:1 (same pixels, no allocation). `flip`: SDL_RendererFlip bits. Null:
    // blit through SDL's own scaling this time.
    // The copy is blitted only where it has any alpha (its opaque bounds): the rest would
    // leave the output as it is.
    struct Bounds {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct ScaledCopy;
    const ScaledCopy* ScaledCopyFor(SDL_Texture* tex, const ArgbPixels& texels,
                                    const SDL_Rect& src, int w, int h, int flip);
    // The part of a source rectangle of a readable texture that has any alpha (w = 0: none),
    // found once and kept while it is drawn: a 1:1 blit is trimmed to it.
    const Bounds* OpaqueBoundsFor(SDL_Texture* tex, const ArgbPixels& texels,
                                  const SDL_Rect& src);
    void DropScaledCopies(SDL_Texture* of);  // null: all of them (and the kept bounds)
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
    bool batchNearest_ = false;  // the batch samples its texture nearest, not linear
    bool software_ = false;  // the renderer is SDL's software renderer
    bool gpuPath_ = false;   // quads go the GPU way (PushGpu), not the software blits
    ArgbPixels output_;      // the software renderer's ARGB surface, when known
    ArgbPixels batchTexels_;
    bool direct_ = true;
    DrawRecorder* recorder_ = nullptr;
    std::vector<const Texture*>* collect_ = nullptr;
    ImageDecoder* decoder_ = nullptr;
    bool Collecting() const { return collect_ || decoder_; }
    std::vector<float> xy_, uv_;
    std::vector<uint32_t> colors_;  // SDL_Color bytes
    std::vector<int> indices_;
    std::vector<uint8_t> scratch_;  // rows of a texture being uploaded (≤ kScratchBytes)
    std::vector<uint8_t> shrunk_;   // an image shrunk to the window while it is uploaded
    std::vector<const Texture*> uploadedPixels_;  // uploaded this frame: pixels freed at its end
    uint64_t frame_ = 0;            // frames begun
    std::vector<Rect2> clips_;
    Recording rec_, lastRec_;  // the frame being recorded; the last one drawn
    bool recording_ = false;
    bool lastValid_ = false;     // the output holds exactly lastRec_
    bool skipUnchanged_ = true;
    bool shortcuts_ = true;
    bool released_ = false;      // a cached texture went during this frame
    std::vector<SDL_Texture*> graveyard_;  // released while recording
    std::vector<Rect2> recorderClips_;     // the clips the recorder was told of
    struct ScaledKey {
        SDL_Texture* texture;
        int x, y, w, h;  // the source rectangle
        int dw, dh;      // the size drawn
        int flip;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, k.flip})
                h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;  // null: seen once, not made yet
        uint64_t lastFrame = 0;
        Bounds opaque;  // the copy's texels with any alpha (w = 0: none)
    };
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled_;
    struct KeptBounds {
        Bounds opaque;  // in the texture's pixels
        uint64_t lastFrame = 0;
    };
    // By texture and source rectangle (the drawn size and flip left 0).
    std::unordered_map<ScaledKey, KeptBounds, ScaledKeyHash> bounds_;
    size_t scaledBytes_ = 0;
    uint64_t frameNumber_ = 0;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } clipPx_;  // the innermost clip in output pixels
};

}  // namespace reef
