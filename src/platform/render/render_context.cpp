/*
 * Turns canvas-space triangles, quads and text into SDL draw calls. Between BeginFrame and
 * EndFrame draws and clips are recorded, and EndFrame replays the record unless it matches the
 * last frame's; outside a frame they are sent at once. Both ways meet in Push, which batches
 * geometry by texture and chooses trimmed boxes on a GPU renderer, or blits and small triangles on
 * the software one. Uploads and rasterised text sit in budgeted caches, while bounds and scaled
 * copies are keyed by texture address and so have to go whenever that texture goes. Textures given
 * up during recording wait in the graveyard until the replay is over.
 */
#include "platform/render/render_context.h"
#include "platform/render/texture_shrink.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/render_target.h"

namespace reef {

namespace {

// The smallest rectangle inside (x, y, w, h) of `px` holding every texel whose alpha is not 0
// (ARGB words, `pitch` words a row); w = 0 when there is none.
template <class B>
B OpaqueBounds(const uint32_t* px, int pitch, int x, int y, int w, int h) {
    auto row = [&](int r) { return px + static_cast<size_t>(r) * pitch; };
    auto rowHasAlpha = [&](int r) {
        const uint32_t* p = row(r);
        for (int k = x; k < x + w; ++k)
            if (p[k] >> 24) return true;
        return false;
    };
    int y0 = y, y1 = y + h;  // rows [y0, y1)
    while (y0 < y1 && !rowHasAlpha(y0)) ++y0;
    // Past this return row y0 is known to hold alpha, so the loop that walks up from the bottom
    // stops there at the latest and needs no bound of its own.
    if (y0 == y1) return B{x, y, 0, 0};
    while (!rowHasAlpha(y1 - 1)) --y1;
    // Starting with x0 at the right end and x1 at the left lets each row look just at texels that
    // could still widen the box. Once some row has alpha in column 3, later rows scan from the
    // left no further than column 3.
    int x0 = x + w, x1 = x;  // columns [x0, x1), narrowed row by row
    for (int r = y0; r < y1; ++r) {
        const uint32_t* p = row(r);
        int a = x;
        while (a < x0 && !(p[a] >> 24)) ++a;
        x0 = std::min(x0, a);
        int b = x + w;
        while (b > x1 && !(p[b - 1] >> 24)) --b;
        x1 = std::max(x1, b);
    }
    return B{x0, y0, x1 - x0, y1 - y0};
}

// The texels of a surface with any alpha (the whole surface when they cannot be read).
TexelRect VisibleTexels(SDL_Surface* surf) {
    const TexelRect all{0, 0, surf->w, surf->h};
    // A surface already in ARGB8888 is read in place. Otherwise a converted copy is made, and the
    // comparison with `surf` at the end makes sure that copy is freed and the caller's surface
    // isn't.
    SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surf
                            : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return all;
    TexelRect r = all;
    // If the lock fails, `r` stays the whole surface: more texels are blended than needed, but
    // none that show are cut away.
    if (SDL_LockSurface(argb) == 0) {
        struct Box {
            int x, y, w, h;
        };
        const Box b = OpaqueBounds<Box>(static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4,
                                        0, 0, argb->w, argb->h);
        r = b.w ? TexelRect{b.x, b.y, b.x + b.w, b.y + b.h} : TexelRect{};
        SDL_UnlockSurface(argb);
    }
    if (argb != surf) SDL_FreeSurface(argb);
    return r;
}

}  // namespace

// Canvas y grows upward and output y downward, hence the subtraction. With scale 2 and no offset,
// y = kCanvasH lands on output row 0 and y = kCanvasH - 10 on row 20.
Vec2 CanvasViewport::ToOutput(Vec2 c) const {
    return {offsetX + c.x * scale, offsetY + (RenderContext::kCanvasH - c.y) * scale};
}

// The exact inverse of ToOutput, so a change to one must be made in the other. It divides by the
// scale, which therefore must not be 0.
Vec2 CanvasViewport::ToCanvas(Vec2 px) const {
    return {(px.x - offsetX) / scale, RenderContext::kCanvasH - (px.y - offsetY) / scale};
}

// Every field hashed here is also compared in TextEq, so equal keys get equal hashes. It works on
// a view of the text, which lets a lookup go ahead without building a std::string.
size_t RenderContext::TextHash::operator()(const TextKeyView& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    for (int v : {k.px, k.wrapPx, k.heightPx, k.spacing1000, static_cast<int>(k.flags), k.font})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return h * 1000003u ^ k.plainRgb;
}

// The text comes last, so keys that differ in a number never reach the string comparison. A field
// added to the key has to be added here as well, or two different rasters would share one entry.
bool RenderContext::TextEq::operator()(const TextKeyView& a, const TextKeyView& b) const {
    return a.px == b.px && a.wrapPx == b.wrapPx && a.heightPx == b.heightPx &&
           a.spacing1000 == b.spacing1000 && a.flags == b.flags && a.plainRgb == b.plainRgb &&
           a.font == b.font && a.text == b.text;
}

// Alpha is left out, so tagged text that fades keeps its key and its raster. Components are
// clamped and rounded: red 1, green 0.5 and blue 0 give 255, 128 and 0, packed as 0xFF8000.
uint32_t RenderContext::PlainRgb(Color tint) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return byte(tint.r) << 16 | byte(tint.g) << 8 | byte(tint.b);
}

RenderContext::RenderContext(SDL_Renderer* renderer, FontSet* fonts, size_t textureBudget,
                             size_t textBudget)
    : renderer_(renderer),
      fonts_(fonts),
      textures_(textureBudget, [this](TexEntry& e) { Release(e.texture); }),
      texts_(textBudget, [this](TextEntry& e) { Release(e.texture); }) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    gpuPath_ = !software_;
    // Direct triangle drawing writes into the output's memory, so `output_` is filled in just for
    // a software surface in ARGB8888 that needs no locking. Without its pixels FlushDirect
    // declines and SDL draws the batch.
    SDL_Surface* out = software_ ? SoftwareSurfaceOf(renderer) : nullptr;
    if (out && out->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(out))
        output_ = {static_cast<uint32_t*>(out->pixels), out->pitch / 4, out->w, out->h};
    xy_.reserve(4096);
    uv_.reserve(4096);
    colors_.reserve(2048);
    indices_.reserve(4096);
    clips_.reserve(16);
    graveyard_.reserve(16);
}

// Recording is switched off first so that whatever the caches release is destroyed at once rather
// than added to the graveyard. Textures already waiting there are destroyed last.
RenderContext::~RenderContext() {
    recording_ = false;
    ClearCaches();
    for (SDL_Texture* t : graveyard_) SDL_DestroyTexture(t);
}

void RenderContext::ClearCaches() {
    textures_.Clear();
    texts_.Clear();
    DropScaledCopies(nullptr);
    Invalidate();
}

// An entry without a texture is a size that was asked for but has no copy yet, so it isn't
// counted.
size_t RenderContext::ScaledCopyCount() const {
    size_t n = 0;
    for (const auto& [key, copy] : scaled_) n += copy.texture != nullptr;
    return n;
}

// Forgets the bounds and scaled copies made from one texture, or from all of them when `of` is
// null. It must run before a texture's address can be reused, since the address is the key and a
// new texture there would be drawn with the old one's pixels.
void RenderContext::DropScaledCopies(SDL_Texture* of) {
    std::erase_if(bounds_, [of](const auto& b) { return !of || b.first.texture == of; });
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (of && it->first.texture != of) {
            ++it;
            continue;
        }
        if (it->second.texture) {
            // Takes off what ScaledCopyFor added, width × height × 4 bytes, and just for entries
            // that hold a texture. The two sums have to stay alike or the budget would drift.
            scaledBytes_ -= static_cast<size_t>(it->first.dw) * it->first.dh * 4;
            if (recording_)
                graveyard_.push_back(it->second.texture);
            else
                SDL_DestroyTexture(it->second.texture);
        }
        it = scaled_.erase(it);
    }
}

// Scans a source rectangle once and answers later requests from the map. Null means that the
// texels can't be read or that the rectangle reaches outside the image; the caller then draws the
// whole rectangle.
const RenderContext::Bounds* RenderContext::OpaqueBoundsFor(SDL_Texture* tex,
                                                            const ArgbPixels& texels,
                                                            const SDL_Rect& src) {
    if (!texels.pixels || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 ||
        src.x + src.w > texels.w || src.y + src.h > texels.h)
        return nullptr;
    // Bounds belong to the unscaled source, so the target size and flip in the shared key type are
    // left at 0.
    auto [it, fresh] = bounds_.try_emplace(ScaledKey{tex, src.x, src.y, src.w, src.h, 0, 0, 0});
    if (fresh)
        it->second.opaque =
            OpaqueBounds<Bounds>(texels.pixels, texels.pitch, src.x, src.y, src.w, src.h);
    it->second.lastFrame = frameNumber_;
    return &it->second.opaque;
}

// Gives a ready-made scaled and flipped version of a source rectangle, or null when the caller
// must let SDL scale it. Null also covers a first request, a full budget and any failed SDL call,
// so it isn't an error. The entry itself stays in the map and records when the size was last
// wanted.
const RenderContext::ScaledCopy* RenderContext::ScaledCopyFor(SDL_Texture* tex,
                                                              const ArgbPixels& texels,
                                                              const SDL_Rect& src, int w, int h,
                                                              int flip) {
    constexpr size_t kBudget = 48u << 20;  // bytes of kept copies
    if (!texels.pixels || w <= 0 || h <= 0) return nullptr;
    auto [it, fresh] =
        scaled_.try_emplace(ScaledKey{tex, src.x, src.y, src.w, src.h, w, h, flip});
    ScaledCopy& copy = it->second;
    // The previous frame number is read before it is overwritten, as the test below needs it. A
    // size seen in frame 10 and next asked for in frame 11 gets its copy; a second request within
    // frame 10, or one that comes after a gap in frame 13, just updates the number.
    const uint64_t seen = copy.lastFrame;
    copy.lastFrame = frameNumber_;
    if (copy.texture) return &copy;
    // A size seen for the first time may be one step of an animation that never repeats it.
    if (fresh || seen + 1 < frameNumber_ || seen == frameNumber_) return nullptr;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    // Nothing is evicted to make room here. Space comes back when BeginFrame drops copies that
    // haven't been drawn lately, or when their source texture goes.
    if (scaledBytes_ + bytes > kBudget) return nullptr;
    // This surface wraps the texture's own texels without copying them, so freeing it below leaves
    // them in place.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        texels.pixels, texels.w, texels.h, 32, texels.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = nullptr;
    // The stretch SDL makes of a blended blit before blending it (a plain copy at the same
    // size), then the flip it makes of a flipped one (a whole turn of 0°: texels swapped).
    bool ok = from && to;
    if (ok && (src.w != w || src.h != h)) {
        ok = SDL_SoftStretchLinear(from, &src, to, nullptr) == 0;
    } else if (ok) {
        // Copied row by row because the two images can have different pitches.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(y) * to->pitch,
                        texels.pixels + static_cast<size_t>(src.y + y) * texels.pitch + src.x,
                        static_cast<size_t>(w) * 4);
    }
    if (ok && flip) {
        const int pitch = to->pitch / 4;
        auto* px = static_cast<uint32_t*>(to->pixels);
        if (flip & SDL_FLIP_HORIZONTAL)
            for (int y = 0; y < h; ++y) std::reverse(px + y * pitch, px + y * pitch + w);
        // Rows are swapped in pairs up to the middle: with h = 5, rows 0 and 4 then 1 and 3 change
        // places and row 2 stays.
        if (flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < h / 2; ++y)
                std::swap_ranges(px + y * pitch, px + y * pitch + w, px + (h - 1 - y) * pitch);
    }
    if (ok) {
        // Measured after the stretch and the flip, so the bounds are in the copy's own
        // coordinates, which is how TryBlit uses them.
        copy.opaque = OpaqueBounds<Bounds>(static_cast<const uint32_t*>(to->pixels), to->pitch / 4,
                                           0, 0, w, h);
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 w, h);
        if (made) {
            SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    // The entry stays without a texture, so a size that failed is tried again if the next frame
    // asks for it.
    if (!made) return nullptr;
    copy.texture = made;
    scaledBytes_ += bytes;
    return &copy;
}

// Takes a texture out of use. Its bounds and copies go first, while its address still identifies
// them. During recording the ops may hold this pointer, so destruction waits in the graveyard
// until EndFrame has replayed them, and `released_` keeps that frame from being taken for the last
// one.
void RenderContext::Release(SDL_Texture* tex) {
    if (!tex) return;
    DropScaledCopies(tex);
    released_ = true;
    if (recording_) {
        graveyard_.push_back(tex);
    } else {
        SDL_DestroyTexture(tex);
        Invalidate();
    }
}

// The sizes are compared before the memcmp, which would otherwise read past the shorter array.
// Comparing bytes can find a difference where the values are equal, such as 0 and -0, and that
// costs no more than a redraw.
bool RenderContext::Recording::SameAs(const Recording& o) const {
    return viewport == o.viewport && backdrop == o.backdrop && ops == o.ops && indices == o.indices &&
           vertices.size() == o.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), o.vertices.data(),
                        vertices.size() * sizeof(DrawVertex)) == 0);
}

void RenderContext::BeginFrame(ScreenMatchMode mode, float matchWidthOrHeight, Color backdrop) {
    stats_ = {};
    // This counter moves for every pass, also one that just lists images, and marks which uploads
    // were used. `frameNumber_` below advances for real frames alone and ages the bounds and
    // copies.
    ++frame_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    float s = CanvasScaler::Scale(mode, matchWidthOrHeight, static_cast<float>(w), static_cast<float>(h));
    // Centres the scaled canvas: if it is 800 pixels wide in an output of 1000, the offset is 100
    // on either side. A canvas larger than the output gets a negative offset and is cut evenly.
    viewport_ = {s, (w - kCanvasW * s) / 2, (h - kCanvasH * s) / 2, w, h};
    // The batch already holds output pixels, so the new viewport doesn't move it. It does depend
    // on the clip it was collected under, which is why the reset comes after.
    Flush();  // anything drawn outside a frame goes first
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    rec_.Clear();
    rec_.viewport = viewport_;
    rec_.backdrop = backdrop;
    released_ = false;
    recording_ = true;
    if (Collecting()) return;  // a pass that only lists images is no frame
    // Pre-scaled copies (and kept bounds) not drawn for two seconds' worth of frames go.
    if (++frameNumber_ % 64 == 0) {
        // The sweep runs every 64 frames, so entries outlive the limit by a little. One last drawn
        // in frame 100 stays at the sweep of frame 192, since 220 is not below 192, and goes at
        // frame 256.
        const uint64_t now = frameNumber_;
        std::erase_if(bounds_, [now](const auto& b) { return b.second.lastFrame + 120 < now; });
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (it->second.lastFrame + 120 >= frameNumber_) {
                ++it;
                continue;
            }
            if (it->second.texture) {
                scaledBytes_ -= static_cast<size_t>(it->first.dw) * it->first.dh * 4;
                // Destroyed at once although `recording_` is set: nothing has been recorded yet,
                // and ops name source textures, with copies chosen during the replay.
                SDL_DestroyTexture(it->second.texture);
            }
            it = scaled_.erase(it);
        }
    }
}

bool RenderContext::EndFrame() {
    if (!recording_) {  // drawing outside a frame: send what is batched
        Flush();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return false;
    }
    recording_ = false;
    // The list holds plain pointers, so a Texture has to outlive the frame in which it was
    // uploaded.
    for (const Texture* t : uploadedPixels_) t->ReleasePixels();
    uploadedPixels_.clear();
    if (Collecting()) {  // a pass that only lists images: nothing to draw or compare
        rec_.Clear();
        return false;
    }
    // A texture made or released this frame may sit at the address of one the last frame
    // used, so such a frame is never taken for the last one.
    const bool unchanged = skipUnchanged_ && lastValid_ && !released_ &&
                           stats_.textureUploads == 0 && stats_.textRasters == 0 &&
                           rec_.SameAs(lastRec_);
    // An unchanged frame sends nothing to SDL. Otherwise the new record becomes the one to compare
    // with, and the swap hands the old one's buffers back for the next recording.
    if (!unchanged) {
        Replay();
        std::swap(rec_, lastRec_);
        lastValid_ = true;
    }
    rec_.Clear();
    // Runs after the replay, whose ops may have used these textures. `recording_` is already
    // false, so DropScaledCopies destroys copies directly; were it still true, it would push onto
    // the very vector this loop walks.
    for (SDL_Texture* t : graveyard_) {
        // What the replay kept of it (bounds, copies) goes too: a new texture may be made
        // at its address.
        DropScaledCopies(t);
        SDL_DestroyTexture(t);
    }
    graveyard_.clear();
    stats_.drawn = !unchanged;
    return !unchanged;
}

// Tells whether one op hides all that was drawn before it: a single quad of opaque texels, full
// vertex alpha and one colour that reaches every output edge. The comparisons are exact, so a
// corner slightly off the box merely loses the shortcut and the frame is drawn in full.
bool RenderContext::CoversOutput(const Op& op) const {
    if (op.kind != Op::Kind::Draw || !op.opaque || op.vertexCount != 4 || op.indexCount != 6)
        return false;
    const DrawVertex* v = &rec_.vertices[op.firstVertex];
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    Vec2 p[4];
    for (int k = 0; k < 4; ++k) {
        if (v[k].color.a < 1 || v[k].color != v[0].color) return false;
        p[k] = viewport_.ToOutput(v[k].pos);
        x0 = std::min(x0, p[k].x), x1 = std::max(x1, p[k].x);
        y0 = std::min(y0, p[k].y), y1 = std::max(y1, p[k].y);
    }
    // An axis-aligned rectangle: every corner on its box.
    for (const Vec2& q : p)
        if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
    // Two triangles that make the quad, sharing a diagonal.
    const int* i = &rec_.indices[op.firstIndex];
    // The index pattern is a b c a c d, the one DrawQuad emits. Other orders of the same two
    // triangles aren't recognised.
    if (!(i[3] == i[0] && i[4] == i[2])) return false;
    return x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(viewport_.outputW) &&
           y1 >= static_cast<float>(viewport_.outputH);
}

void RenderContext::Replay() {
    // Start at the last opaque cover outside every clip: nothing before it shows.
    size_t start = 0;
    bool covered = false;
    int depth = 0;
    // Only a cover at depth 0 counts. Inside a clip it would hide no more than the clip's area,
    // and starting there would also skip the PushClip ops that lead up to it. Surplus pops stop at
    // 0, just as PopClipNow ignores them on an empty stack.
    for (size_t k = 0; k < rec_.ops.size(); ++k) {
        const Op& op = rec_.ops[k];
        if (op.kind == Op::Kind::PushClip) ++depth;
        if (op.kind == Op::Kind::PopClip) depth = std::max(0, depth - 1);
        if (shortcuts_ && depth == 0 && CoversOutput(op)) start = k, covered = true;
    }
    // With covers at ops 2 and 7 the replay starts at op 7, and the draws among ops 0 to 6 are
    // counted as culled.
    for (size_t k = 0; k < start; ++k) stats_.culled += rec_.ops[k].kind == Op::Kind::Draw;
    stats_.covered = covered;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A covering quad overwrites every pixel itself, so the clear is needed only without one.
    if (!covered) {
        auto byte = [](float v) {
            return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        const Color& b = rec_.backdrop;
        SDL_SetRenderDrawColor(renderer_, byte(b.r), byte(b.g), byte(b.b), 255);
        SDL_RenderClear(renderer_);
    }
    // Untextured geometry blends by the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Push gets spans into the recorded vectors. That holds because `recording_` is off during a
    // replay, so nothing is appended that could move them.
    for (size_t k = start; k < rec_.ops.size(); ++k) {
        const Op& op = rec_.ops[k];
        switch (op.kind) {
            case Op::Kind::Draw:
                Push(op.texture, &op.texels, op.visible,
                     std::span(rec_.vertices).subspan(op.firstVertex, op.vertexCount),
                     std::span(rec_.indices).subspan(op.firstIndex, op.indexCount));
                break;
            case Op::Kind::PushClip:
                PushClipNow(op.clip);
                break;
            case Op::Kind::PopClip:
                PopClipNow();
                break;
        }
    }
    // The last batch goes out before the clip is reset, or it would be drawn unclipped.
    Flush();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The common entry for all geometry: it drops what can't show, then either records it or passes it
// straight to Push. The data behind the spans is copied when recorded, so callers may pass
// temporaries.
void RenderContext::Submit(SDL_Texture* tex, const ArgbPixels* texels, const TexelRect& visible,
                           bool opaque, std::span<const DrawVertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    // SDL draws nothing of a vertex colour whose alpha rounds to 0.
    bool shows = false;
    // The limit is half a step of 255: an alpha of 0.0019 gives 0.48 and hides, 0.002 gives 0.51
    // and shows. One showing vertex is enough to keep the whole op.
    for (const DrawVertex& v : vertices) shows |= v.color.a * 255 >= 0.5f;
    if (!shows) {
        ++stats_.culled;
        return;
    }
    if (!recording_) {
        Invalidate();  // drawn over whatever the last frame left
        Push(tex, texels, visible, vertices, indices);
        return;
    }
    Op op;
    op.texture = tex;
    if (texels) op.texels = *texels;
    op.visible = visible;
    op.opaque = opaque;
    // Ops store offsets rather than pointers because the vectors move as they grow. The indices
    // aren't rebased: they still count from the op's own first vertex, which matches the subspan
    // Replay passes.
    op.firstVertex = static_cast<uint32_t>(rec_.vertices.size());
    op.vertexCount = static_cast<uint32_t>(vertices.size());
    op.firstIndex = static_cast<uint32_t>(rec_.indices.size());
    op.indexCount = static_cast<uint32_t>(indices.size());
    rec_.vertices.insert(rec_.vertices.end(), vertices.begin(), vertices.end());
    rec_.indices.insert(rec_.indices.end(), indices.begin(), indices.end());
    rec_.ops.push_back(op);
}

// Returns the cached upload of an image in one variant, making it when needed. Null means there is
// nothing to draw with: no size, too few pixels, or a texture SDL couldn't create.
const RenderContext::TexEntry* RenderContext::TextureFor(const Texture& t, TextureVariant v) {
    TexKey key{&t, v};
    // On the GPU an image larger than the whole window is kept no larger than the window: the
    // driver holds a full copy of every texture.
    const int shrink =
        gpuPath_ ? ShrinkFactor(t.width, t.height, viewport_.outputW, viewport_.outputH) : 1;
    if (TexEntry* e = textures_.Find(key)) {
        // The key is an address, which another Texture may have taken over since, so the id and
        // size must match as well. The shrink factor is checked because it follows the window's
        // size. A hit also marks the entry as used in this pass.
        if (e->id == t.id && e->w == t.width && e->h == t.height && e->shrink == shrink) {
            e->frame = frame_;
            return e;
        }
        Flush();  // the batch may be of the upload that goes
        textures_.Remove(key);
    }
    if (t.width <= 0 || t.height <= 0) return nullptr;
    const std::vector<uint8_t>* source = &t.Pixels();  // decoded now when it was not yet
    if (source->size() < static_cast<size_t>(t.width) * t.height * 4) return nullptr;
    int width = t.width, height = t.height;
    if (shrink > 1) {
        ShrinkRgba(source->data(), t.width, t.height, shrink, shrunk_);
        source = &shrunk_;
        width = t.width / shrink;
        height = t.height / shrink;
    }
    const std::vector<uint8_t>& pixels = *source;
    // Uploaded as ARGB8888, the software surface's own format, so blits need no conversion.
    uint8_t minAlpha = 255;
    // Starts inside out, so the first texel with alpha sets all four sides. An image without any
    // leaves it empty, and trimming then drops every quad drawn with it.
    TexelRect visible{width, height, 0, 0};
    // `rows` rows from row `y`, packed.
    auto convert = [v, &minAlpha, &visible, w = width](const uint8_t* p, int y, int rows,
                                                          uint8_t* out) {
        for (int k = 0; k < rows; ++k) {
            int first = -1, last = -1;
            for (int x = 0; x < w; ++x, p += 4, out += 4) {
                if (p[3]) {
                    if (first < 0) first = x;
                    last = x;
                }
                minAlpha = std::min(minAlpha, p[3]);
                uint8_t r = p[0], g = p[1], b = p[2];
                if (v == TextureVariant::White) r = g = b = 255;
                // The weights 77, 150 and 29 add up to 256, so white stays 255, and the 128 rounds
                // to nearest. Pure red gives (255 × 77 + 128) >> 8 = 77.
                if (v == TextureVariant::Grey)
                    r = g = b = static_cast<uint8_t>((r * 77 + g * 150 + b * 29 + 128) >> 8);
                uint32_t argb = static_cast<uint32_t>(p[3]) << 24 | r << 16 | g << 8 | b;
                std::memcpy(out, &argb, 4);
            }
            // The bottom edge is overwritten rather than compared, so rows have to arrive from top
            // to bottom, as both upload paths below send them.
            if (first >= 0) {
                visible = {std::min(visible.x0, first), std::min(visible.y0, y + k),
                           std::max(visible.x1, last + 1), y + k + 1};
            }
        }
    };
    // A software streaming texture is a plain surface whose pixels can be read back.
    SDL_Texture* tex = SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        Log::Warning("render: cannot upload texture {} ({}x{}): {}", t.name, width, height,
                     SDL_GetError());
        return nullptr;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    ArgbPixels texels;
    void* locked = nullptr;
    int pitch = 0;
    if (software_ && SDL_LockTexture(tex, nullptr, &locked, &pitch) == 0) {
        // Converted straight into the texture's own memory.
        for (int y = 0; y < height; ++y)
            convert(&pixels[row * y], y, 1,
                    static_cast<uint8_t*>(locked) + static_cast<size_t>(pitch) * y);
        // These texels are the texture's own memory, not a copy, and so must not be used after the
        // texture is destroyed.
        texels = {static_cast<uint32_t*>(locked), pitch / 4, width, height};
        SDL_UnlockTexture(tex);
    } else {
        // Converted and sent a band of rows at a time, so the scratch stays small whatever
        // the image's size.
        const int band = std::max(1, static_cast<int>(kScratchBytes / row));
        scratch_.resize(row * static_cast<size_t>(std::min(band, height)));
        for (int y = 0; y < height; y += band) {
            const int rows = std::min(band, height - y);
            convert(&pixels[row * y], y, rows, scratch_.data());
            const SDL_Rect r{0, y, width, rows};
            SDL_UpdateTexture(tex, &r, scratch_.data(), static_cast<int>(row));
        }
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The upload holds the pixels now: they go at the end of the frame (decoded again if ever
    // needed), so another variant of the image drawn in the same frame needs no second decode.
    if (recording_)
        uploadedPixels_.push_back(&t);
    else
        t.ReleasePixels();
    ++stats_.textureUploads;
    Flush();  // the batch's texture may be evicted below
    // Swapping with an empty vector gives the memory back, which clear() would keep. `source` and
    // `pixels` may refer to this buffer, so neither can be read from here on.
    if (shrink > 1) std::vector<uint8_t>().swap(shrunk_);
    // The cost is that of the uploaded size, after shrinking. The opaque flag, set when no texel
    // had alpha below 255, is what later lets CoversOutput skip the draws underneath.
    return &textures_.Put(key,
                          {tex, t.id, t.width, t.height, texels, frame_, minAlpha == 255, visible,
                           shrink},
                          static_cast<size_t>(width) * height * 4);
}

// Keeps just the uploads that TextureFor returned since the last BeginFrame. Called straight after
// BeginFrame, before any drawing, it would drop them all, because the counter has just moved on.
void RenderContext::DropUploadsNotDrawn() {
    Flush();
    const uint64_t now = frame_;
    textures_.RemoveIf([now](const TexEntry& e) { return e.frame != now; });
}

// Draws the batch straight into the output's memory. It checks every triangle before drawing the
// first, so on false nothing has been drawn and Flush can hand the whole batch to SDL without
// doubling any of it.
bool RenderContext::FlushDirect() {
    if (!direct_ || !output_.pixels || !batchTexels_.pixels) return false;
    // Only what SDL itself would draw as triangles: one colour per triangle, and no edge along
    // an axis (SDL may turn those into rectangle blits).
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (colors_[a] != colors_[b] || colors_[a] != colors_[c]) return false;
        for (auto [p, q] : {std::pair{a, b}, {b, c}, {c, a}})
            if (xy_[2 * p] == xy_[2 * q] || xy_[2 * p + 1] == xy_[2 * q + 1]) return false;
    }
    ClipBox clip{0, 0, output_.w, output_.h};
    if (!clips_.empty()) {
        int x0 = std::max(0, clipPx_.x), y0 = std::max(0, clipPx_.y);
        int x1 = std::min(output_.w, clipPx_.x + clipPx_.w);
        int y1 = std::min(output_.h, clipPx_.y + clipPx_.h);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    SDL_RenderFlush(renderer_);  // everything SDL was asked to draw before lies below
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        float xy[6], uv[6];
        for (int k = 0; k < 3; ++k) {
            const int v = indices_[i + k];
            xy[2 * k] = xy_[2 * v], xy[2 * k + 1] = xy_[2 * v + 1];
            uv[2 * k] = uv_[2 * v], uv[2 * k + 1] = uv_[2 * v + 1];
        }
        uint8_t rgba[4];
        std::memcpy(rgba, &colors_[indices_[i]], 4);  // SDL_Color byte order: r, g, b, a
        if (BlendTexturedTriangle(output_, clip, batchTexels_, xy, uv, rgba)) {
            ++stats_.directTriangles;
        } else {
            // A triangle the direct path refuses is sent to SDL by itself, with its three indices
            // still pointing into the full vertex arrays.
            const int tri[3] = {indices_[i], indices_[i + 1], indices_[i + 2]};
            SDL_RenderGeometryRaw(renderer_, batchTexture_, xy_.data(), 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(colors_.data()),
                                  sizeof(uint32_t), uv_.data(), 2 * sizeof(float),
                                  static_cast<int>(colors_.size()), tri, 3, sizeof(int));
        }
    }
    return true;
}

// One batch has one sampling mode, so the vertices collected so far are sent before the mode
// changes. Flush is what applies it to the texture.
void RenderContext::SetBatchNearest(bool nearest) {
    if (nearest == batchNearest_) return;
    Flush();
    batchNearest_ = nearest;
}

// Collects textured geometry for a GPU renderer. Pairs of triangles that form an unrotated quad of
// one colour become a box that can be trimmed; the rest goes in as it is, three vertices at a
// time. The batch's texture size must already be set, as Push does.
void RenderContext::PushGpu(const TexelRect& visible, std::span<const DrawVertex> vertices,
                            std::span<const int> indices) {
    static constexpr int kTri[3] = {0, 1, 2};
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const DrawVertex* c[4] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                  &vertices[indices[i + 2]], nullptr};
        // Two triangles of a quad in one colour: a box that can be trimmed.
        if (i + 5 < indices.size() && indices[i + 3] == indices[i] &&
            indices[i + 4] == indices[i + 2]) {
            c[3] = &vertices[indices[i + 5]];
            const Color& col = c[0]->color;
            Vec2 pos[4], uv[4];
            for (int k = 0; k < 4; ++k) pos[k] = viewport_.ToOutput(c[k]->pos), uv[k] = c[k]->uv;
            QuadBox q;
            if (c[1]->color == col && c[2]->color == col && c[3]->color == col &&
                AxisAlignedQuad(pos, uv, &q)) {
                // A one-to-one draw samples nearest and takes nothing from neighbouring texels, so
                // its margin is 0; a scaled one needs a texel around it. `visible` and the batch
                // sizes both count texels of the upload, so they agree for a shrunk image too.
                const bool nearest = shortcuts_ && DrawsOneToOne(q, batchTexW_, batchTexH_);
                if (shortcuts_) {
                    const TrimResult r =
                        TrimQuadToTexels(q, batchTexW_, batchTexH_, visible, nearest ? 0 : 1);
                    if (r == TrimResult::Empty) {
                        ++stats_.culled;
                        // Together with the loop's own step this skips both triangles of the quad.
                        i += 3;
                        continue;
                    }
                    stats_.trimmed += r == TrimResult::Trimmed;
                }
                stats_.nearest += nearest;
                SetBatchNearest(nearest);
                PushBox(q, col);
                i += 3;
                continue;
            }
        }
        // Loose triangles may be rotated or scaled, so they go back to linear sampling, whatever
        // the box before them used.
        SetBatchNearest(false);
        const DrawVertex t[3] = {*c[0], *c[1], *c[2]};
        PushRaw(t, kTri);
    }
}

// The box is already in output pixels, so unlike PushRaw this applies no viewport. Corners run
// from the top left to the top right, bottom right and bottom left, and both triangles share the
// diagonal from 0 to 2.
void RenderContext::PushBox(const QuadBox& q, const Color& color) {
    auto byte = [](float c) {
        return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
    };
    const SDL_Color sc{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    uint32_t packed;
    std::memcpy(&packed, &sc, 4);
    const int base = static_cast<int>(colors_.size());
    xy_.insert(xy_.end(), {q.x0, q.y0, q.x1, q.y0, q.x1, q.y1, q.x0, q.y1});
    uv_.insert(uv_.end(), {q.u0, q.v0, q.u1, q.v0, q.u1, q.v1, q.u0, q.v1});
    colors_.insert(colors_.end(), {packed, packed, packed, packed});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

// Sends the batch and empties it, but leaves the batch's texture and sampling in place so that
// more geometry of the same kind can follow. Anything that reaches the renderer by another way, or
// changes the clip, has to call this first to keep the drawing order.
void RenderContext::Flush() {
    if (indices_.empty()) return;
    if (batchTexture_ && gpuPath_) {
        // A texture's sampling is its own, not a draw's: what SDL queued with the old one is
        // sent first.
        const SDL_ScaleMode want = batchNearest_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode have = want;
        if (SDL_GetTextureScaleMode(batchTexture_, &have) == 0 && have != want) {
            SDL_RenderFlush(renderer_);
            SDL_SetTextureScaleMode(batchTexture_, want);
        }
    }
    if (!FlushDirect())
        SDL_RenderGeometryRaw(renderer_, batchTexture_, xy_.data(), 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(colors_.data()), sizeof(uint32_t),
                              uv_.data(), 2 * sizeof(float), static_cast<int>(colors_.size()),
                              indices_.data(), static_cast<int>(indices_.size()), sizeof(int));
    ++stats_.drawCalls;
    xy_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
}

// Routes geometry to the path that suits the renderer. A new texture ends the current batch, and
// its size and texels are noted before any path runs, because PushGpu, TryBlit and PushSplit all
// read them from the batch.
void RenderContext::Push(SDL_Texture* tex, const ArgbPixels* texels, const TexelRect& visible,
                         std::span<const DrawVertex> vertices, std::span<const int> indices) {
    if (tex != batchTexture_) {
        Flush();
        batchTexture_ = tex;
        batchTexels_ = texels ? *texels : ArgbPixels{};
        batchTexW_ = batchTexH_ = 0;
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &batchTexW_, &batchTexH_);
    }
    if (tex && gpuPath_) {
        PushGpu(visible, vertices, indices);
        return;
    }
    if (software_ && tex) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Two triangles of an unrotated quad: a blit, far cheaper than SDL's triangle filler.
            if (i + 5 < indices.size() && indices[i + 3] == indices[i] &&
                indices[i + 4] == indices[i + 2] &&
                TryBlit(tex, vertices[indices[i]], vertices[indices[i + 1]],
                        vertices[indices[i + 2]], vertices[indices[i + 5]])) {
                i += 3;
                continue;
            }
            Vec2 p[3];
            for (int k = 0; k < 3; ++k) p[k] = viewport_.ToOutput(vertices[indices[i + k]].pos);
            float w = std::max({p[0].x, p[1].x, p[2].x}) - std::min({p[0].x, p[1].x, p[2].x});
            float h = std::max({p[0].y, p[1].y, p[2].y}) - std::min({p[0].y, p[1].y, p[2].y});
            // The limit applies to output extent times texture size, on either axis: 500 pixels of
            // a 1000-texel texture count as 500,000. Triangles above it are divided by PushSplit.
            if (w * batchTexW_ > kSoftwareSpan || h * batchTexH_ > kSoftwareSpan) {
                PushSplit(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                          0);
            } else {
                const DrawVertex t[3] = {vertices[indices[i]], vertices[indices[i + 1]],
                                         vertices[indices[i + 2]]};
                static constexpr int kTri[3] = {0, 1, 2};
                PushRaw(t, kTri);
            }
        }
        return;
    }
    PushRaw(vertices, indices);
}

// Tries to draw two triangles as one rectangle copy. True means the quad is dealt with, also when
// there was nothing to see; false means nothing was drawn or flushed, and the caller must draw the
// triangles. Colour is set once per copy, so all four corners have to share it.
bool RenderContext::TryBlit(SDL_Texture* tex, const DrawVertex& a, const DrawVertex& b,
                            const DrawVertex& c, const DrawVertex& d) {
    const DrawVertex* v[4] = {&a, &b, &c, &d};
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    Vec2 p[4];
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int k = 0; k < 4; ++k) {
        p[k] = viewport_.ToOutput(v[k]->pos);
        x0 = std::min(x0, p[k].x), x1 = std::max(x1, p[k].x), y0 = std::min(y0, p[k].y),
        y1 = std::max(y1, p[k].y);
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return true;  // nothing to see
    // Every corner on the box, and u (v) the same along each vertical (horizontal) edge.
    constexpr float eps = 0.01f;
    float uL = -1, uR = -1, vT = -1, vB = -1;
    for (int k = 0; k < 4; ++k) {
        bool left = std::fabs(p[k].x - x0) < eps, right = std::fabs(p[k].x - x1) < eps;
        bool top = std::fabs(p[k].y - y0) < eps, bottom = std::fabs(p[k].y - y1) < eps;
        if (!(left || right) || !(top || bottom)) return false;
        float& u = left ? uL : uR;
        float& w = top ? vT : vB;
        if (u >= 0 && std::fabs(u - v[k]->uv.x) > 1e-5f) return false;
        if (w >= 0 && std::fabs(w - v[k]->uv.y) > 1e-5f) return false;
        u = v[k]->uv.x;
        w = v[k]->uv.y;
    }
    float su0 = std::min(uL, uR) * batchTexW_, su1 = std::max(uL, uR) * batchTexW_;
    float sv0 = std::min(vT, vB) * batchTexH_, sv1 = std::max(vT, vB) * batchTexH_;
    // Both edges are rounded and the size is their difference, so neighbouring pieces of an image
    // share an edge. On a 64-texel texture, u from 0.25 to 0.5 gives x = 16 and w = 16. A slice
    // thinner than a texel still gets one.
    SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(su1)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(sv1)) - src.y);
    int flip = (uL > uR ? SDL_FLIP_HORIZONTAL : 0) | (vT > vB ? SDL_FLIP_VERTICAL : 0);
    // The pixels SDL's triangle filler would cover (it truncates output coordinates too).
    const int px0 = static_cast<int>(x0), px1 = static_cast<int>(x1), py0 = static_cast<int>(y0),
              py1 = static_cast<int>(y1);
    // A 1:1 blit is clipped exactly by SDL, so it may reach past the output or the clip.
    const bool unscaled = !flip && px1 - px0 == src.w && py1 - py0 == src.h;
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (unscaled) {
        dst = {static_cast<float>(px0), static_cast<float>(py0), static_cast<float>(src.w),
               static_cast<float>(src.h)};
    } else {
        // SDL clips scaled blits by whole source pixels, which loses magnified edges (or all
        // of a small magnified sprite); blit only what needs no clipping at all.
        float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(viewport_.outputW),
              cy1 = static_cast<float>(viewport_.outputH);
        if (!clips_.empty()) {
            cx0 = std::max(cx0, static_cast<float>(clipPx_.x)),
            cy0 = std::max(cy0, static_cast<float>(clipPx_.y));
            cx1 = std::min(cx1, static_cast<float>(clipPx_.x + clipPx_.w));
            cy1 = std::min(cy1, static_cast<float>(clipPx_.y + clipPx_.h));
        }
        if (x0 < cx0 || y0 < cy0 || x1 > cx1 || y1 > cy1) return false;
        // Whole pixels from edge to edge: SDL would truncate the position and the size
        // separately, so two quads meeting at a fractional edge (the pieces of a nine-slice
        // panel while it scales) could leave a column between them uncovered.
        dst = {static_cast<float>(px0), static_cast<float>(py0), static_cast<float>(px1 - px0),
               static_cast<float>(py1 - py0)};
        // With edges at 10.6 and 20.4 the rectangle above runs from 10 to 20 and is 10 wide.
        // Truncating the width 9.8 by itself would give 9 and leave column 19 uncovered.
        if (dst.w < 1 || dst.h < 1) return true;  // narrower than a pixel: nothing to see
    }
    if (shortcuts_ && unscaled) {
        // Only the texels with any alpha: the others would leave the output as it is.
        if (const Bounds* o = OpaqueBoundsFor(tex, batchTexels_, src)) {
            if (o->w == 0) {  // nothing to see
                ++stats_.culled;
                return true;
            }
            stats_.trimmed += o->w != src.w || o->h != src.h;
            // Source and target are cut by the same amounts, which is right because one texel is
            // one pixel here. If alpha starts 4 texels in and spans 20 of 32, the target moves
            // right by 4 and is 20 wide.
            dst = {dst.x + static_cast<float>(o->x - src.x), dst.y + static_cast<float>(o->y - src.y),
                   static_cast<float>(o->w), static_cast<float>(o->h)};
            src = {o->x, o->y, o->w, o->h};
        }
    }
    // The copy below goes to the renderer directly, so geometry batched earlier has to be sent
    // first or it would land on top.
    Flush();
    if (shortcuts_ && !unscaled) {
        // The size SDL's software renderer draws (it truncates the float rectangle).
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (const ScaledCopy* copy = ScaledCopyFor(tex, batchTexels_, src, w, h, flip)) {
            const Bounds& o = copy->opaque;
            if (o.w == 0) {  // nothing to see
                ++stats_.culled;
                return true;
            }
            stats_.trimmed += o.w != w || o.h != h;
            // A 1:1 blit of the copy's visible part, where SDL would have put it (it truncates
            // the position; the rectangle lies inside the output, so at or right of 0).
            tex = copy->texture;
            src = {o.x, o.y, o.w, o.h};
            dst = {std::floor(dst.x) + static_cast<float>(o.x),
                   std::floor(dst.y) + static_cast<float>(o.y), static_cast<float>(o.w),
                   static_cast<float>(o.h)};
            // The copy was flipped when it was made, so flipping again would undo it.
            flip = 0;
        }
    }
    auto byte = [](float f) {
        return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
    };
    // Set after `tex` may have been replaced, since colour and alpha belong to the texture that is
    // actually copied. Every copy sets them anew, so nothing depends on what an earlier draw left.
    SDL_SetTextureColorMod(tex, byte(a.color.r), byte(a.color.g), byte(a.color.b));
    SDL_SetTextureAlphaMod(tex, byte(a.color.a));
    if (flip)
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    ++stats_.drawCalls;
    return true;
}

// Cuts a triangle into four at the midpoints of its sides until the pieces are under the span
// limit. Each level halves both extents, so a product of four times the limit takes two levels.
// The depth limit of 8 ends the recursion at 4^8 = 65,536 pieces at most.
void RenderContext::PushSplit(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                              int depth) {
    Vec2 p[3] = {viewport_.ToOutput(a.pos), viewport_.ToOutput(b.pos), viewport_.ToOutput(c.pos)};
    float w = std::max({p[0].x, p[1].x, p[2].x}) - std::min({p[0].x, p[1].x, p[2].x});
    float h = std::max({p[0].y, p[1].y, p[2].y}) - std::min({p[0].y, p[1].y, p[2].y});
    if (depth >= 8 || (w * batchTexW_ <= kSoftwareSpan && h * batchTexH_ <= kSoftwareSpan)) {
        const DrawVertex t[3] = {a, b, c};
        static constexpr int kTri[3] = {0, 1, 2};
        PushRaw(t, kTri);
        return;
    }
    auto mid = [](const DrawVertex& x, const DrawVertex& y) {
        return DrawVertex{Lerp(x.pos, y.pos, 0.5f), Lerp(x.uv, y.uv, 0.5f),
                          Lerp(x.color, y.color, 0.5f)};
    };
    // Position, uv and colour are all halved alike, so the pieces together show the same picture.
    // Neighbours share these midpoints, and all four keep the winding of the original.
    DrawVertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    PushSplit(a, ab, ca, depth + 1);
    PushSplit(ab, b, bc, depth + 1);
    PushSplit(ca, bc, c, depth + 1);
    PushSplit(ab, bc, ca, depth + 1);
}

// Appends vertices to the batch, moved to output pixels, with colours packed into bytes. `colors_`
// has one element per vertex where `xy_` and `uv_` have two, so its size is the offset that turns
// the caller's indices into batch indices.
void RenderContext::PushRaw(std::span<const DrawVertex> vertices, std::span<const int> indices) {
    auto byte = [](float c) {
        return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
    };
    int base = static_cast<int>(colors_.size());
    for (const DrawVertex& v : vertices) {
        Vec2 p = viewport_.ToOutput(v.pos);
        xy_.insert(xy_.end(), {p.x, p.y});
        uv_.insert(uv_.end(), {v.uv.x, v.uv.y});
        SDL_Color c{byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
        uint32_t packed;
        std::memcpy(&packed, &c, 4);
        colors_.push_back(packed);
    }
    for (int i : indices) indices_.push_back(base + i);
}

void RenderContext::DrawTriangles(const Texture* texture, TextureVariant variant,
                                  std::span<const DrawVertex> vertices,
                                  std::span<const int> indices) {
    // A collecting pass draws nothing. It gathers file images that have no upload yet, either
    // handing them to the decoder or, without one, listing those not decoded.
    if (Collecting()) {
        if (texture && !texture->file.empty() && !textures_.Find(TexKey{texture, variant})) {
            if (decoder_)
                decoder_->Add(texture);  // (a texture handed in before is not read again)
            else if (!texture->Decoded())
                collect_->push_back(texture);
        }
        return;
    }
    // The recorder is told before the upload is attempted, so it also sees draws that are dropped
    // because their texture couldn't be made.
    if (recorder_) recorder_->Triangles(texture, variant, vertices, indices);
    const TexEntry* e = texture ? TextureFor(*texture, variant) : nullptr;
    if (texture && !e) return;
    // Geometry without a texture counts as opaque here; CoversOutput still checks the alpha of its
    // vertices.
    Submit(e ? e->texture : nullptr, e ? &e->texels : nullptr, e ? e->visible : TexelRect{},
           !e || e->opaque, vertices, indices);
}

// Corners run bottom left, top left, top right, bottom right in canvas space, where y points up,
// so v0 goes with the two top ones. The index order is the pattern that PushGpu, TryBlit's caller
// and CoversOutput recognise as a quad.
void RenderContext::DrawQuad(const Texture* texture, TextureVariant variant, const Vec2 corners[4],
                             float u0, float v0, float u1, float v1, Color color) {
    if (color.a <= 0) return;
    const DrawVertex q[4] = {{corners[0], {u0, v1}, color},
                             {corners[1], {u0, v0}, color},
                             {corners[2], {u1, v0}, color},
                             {corners[3], {u1, v1}, color}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, variant, q, kQuad);
}

// Draws a block of text from the cache, rasterising it on a miss. `make` is called on a miss
// alone, so it may be null when the entry is known to exist. The surface it returns is owned and
// freed here.
void RenderContext::DrawTextTexture(const TextKeyView& key, bool tagged,
                                    SDL_Surface* (*make)(void*), void* user, const Vec2 corners[4],
                                    Color tint) {
    if (Collecting()) return;
    TextEntry* entry = texts_.Find(key);
    if (!entry) {
        TextEntry e;
        e.tagged = tagged;
        if (SDL_Surface* surf = make(user)) {
            e.w = surf->w;
            e.h = surf->h;
            e.visible = VisibleTexels(surf);
            // With the software renderer, a streaming texture of the same ARGB pixels, which
            // can be read (scaled copies, direct triangles).
            SDL_Surface* argb =
                software_ ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (argb) {
                e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, e.w, e.h);
                void* locked = nullptr;
                int pitch = 0;
                if (e.texture) {
                    SDL_UpdateTexture(e.texture, nullptr, argb->pixels, argb->pitch);
                    if (SDL_LockTexture(e.texture, nullptr, &locked, &pitch) == 0) {
                        e.texels = {static_cast<uint32_t*>(locked), pitch / 4, e.w, e.h};
                        SDL_UnlockTexture(e.texture);
                    }
                }
                SDL_FreeSurface(argb);
            } else {
                e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            }
            SDL_FreeSurface(surf);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
        ++stats_.textRasters;
        // An entry is stored even when rasterising failed. It then has no texture, so later draws
        // stop at the check below rather than trying again. The cost counts the pixels, the text
        // and a fixed 64 bytes.
        size_t cost = static_cast<size_t>(e.w) * e.h * 4 + key.text.size() + 64;
        entry = &texts_.Put(TextKey{std::string(key.text), key.px, key.wrapPx, key.heightPx,
                                    key.spacing1000, key.flags, key.plainRgb, key.font},
                            e, cost);
    }
    // A tint without alpha therefore fills the cache and draws nothing, which is how DrawText gets
    // a block's size before placing it.
    if (!entry->texture || tint.a <= 0) return;
    // Snap the block to whole output pixels so unrotated glyphs stay crisp.
    float s = viewport_.scale;
    Vec2 o = viewport_.ToOutput(corners[1]);
    // The shift is found in output pixels and turned back into canvas units, with y negated as the
    // axes point opposite ways. At scale 2 a left edge at 100.6 rounds to 101 and moves the block
    // by 0.4 / 2 = 0.2 units.
    Vec2 d{(std::round(o.x) - o.x) / s, -(std::round(o.y) - o.y) / s};
    // Tagged text has its colours in the raster already, so it takes just the alpha of the tint.
    // Plain text is rasterised white and coloured here, so one raster serves every colour.
    Color c = entry->tagged ? Color{1, 1, 1, tint.a} : tint;
    const DrawVertex v[4] = {{corners[0] + d, {0, 1}, c},
                             {corners[1] + d, {0, 0}, c},
                             {corners[2] + d, {1, 0}, c},
                             {corners[3] + d, {1, 1}, c}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(entry->texture, &entry->texels, entry->visible, false, v, kQuad);
}

// Lays out text in a rectangle and draws it. False means there is no font set; true is returned
// also when there is nothing to draw.
bool RenderContext::DrawText(std::string_view text, float fontSize, bool bold, bool italic,
                             float lineSpacing, bool wrap, TextAlignH alignH, TextAlignV alignV,
                             const Vec2 corners[4], Vec2 rectSize, Color color) {
    if (!fonts_) return false;
    if (text.empty() || color.a <= 0 || rectSize.x <= 0) return true;
    float s = viewport_.scale;
    // Sizes are in output pixels, so a change of scale leads to a new raster. A wrap width of 0
    // stands for no wrapping, hence the minimum of 1 when wrapping is on. The flags hold bold in
    // bit 0, italic in bit 1 and the horizontal alignment above: bold with alignment value 1 gives
    // 5. Vertical alignment is left out because it moves the block without changing it.
    TextKeyView key{
        text,
        std::max(1, static_cast<int>(std::lround(fontSize * s))),
        wrap ? std::max(1, static_cast<int>(rectSize.x * s)) : 0,
        0,
        static_cast<int>(std::lround(lineSpacing * 1000)),
        static_cast<uint16_t>((bold ? 1 : 0) | (italic ? 2 : 0) | (static_cast<int>(alignH) << 2))};
    const bool tagged = HasColorTags(text);
    if (tagged) key.plainRgb = PlainRgb(color);
    // Carries the arguments through the void pointer of the callback. It lives on this stack frame
    // and holds a view of the text, which is enough because the callback runs within the call
    // below.
    struct Make {
        FontSet* fonts;
        std::string_view text;
        TextRasterLayout layout;
        SDL_Surface* out = nullptr;
    } make{fonts_, text, {key.px, bold, italic, lineSpacing, key.wrapPx, alignH,
             tagged ? Color{color.r, color.g, color.b, 1} : Color::White()}};
    // The block's size is known only once it is rasterised (or found): measure through the
    // cache entry after drawing is arranged below.
    TextEntry* entry = texts_.Find(key);
    if (!entry) {
        auto fn = [](void* u) -> SDL_Surface* {
            auto* m = static_cast<Make*>(u);
            return RasterizeText(*m->fonts, m->text, m->layout);
        };
        static constexpr Vec2 kNone[4] = {};
        DrawTextTexture(key, tagged, fn, &make, kNone, Color::Clear());
        entry = texts_.Find(key);
        if (!entry) return true;
    }
    // The block's size as a fraction of the rectangle: 200 pixels at scale 2 in a rectangle 400
    // wide give 0.25, and centring starts at 0.375. Text larger than the rectangle exceeds 1 and
    // overhangs, evenly when centred. The minimum height avoids dividing by 0; the width was
    // checked above.
    float bw = entry->w / s / rectSize.x, bh = entry->h / s / std::max(rectSize.y, 1e-3f);
    float x0 = alignH == TextAlignH::Left     ? 0
               : alignH == TextAlignH::Center ? (1 - bw) / 2
                                              : 1 - bw;
    float y1 = alignV == TextAlignV::Top ? 1 : alignV == TextAlignV::Middle ? (1 + bh) / 2 : bh;
    // Interpolates between the rectangle's own corners, so the block follows it when it is
    // rotated. `fy` runs from 0 at the bottom to 1 at the top.
    auto at = [&](float fx, float fy) {
        Vec2 bottom = Lerp(corners[0], corners[3], fx), top = Lerp(corners[1], corners[2], fx);
        return Lerp(bottom, top, fy);
    };
    const Vec2 q[4] = {at(x0, y1 - bh), at(x0, y1), at(x0 + bw, y1), at(x0 + bw, y1 - bh)};
    DrawTextTexture(key, entry->tagged, nullptr, nullptr, q, color);
    return true;
}

void RenderContext::ApplyClip() {
    Flush();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect2& c = clips_.back();
    Vec2 a = viewport_.ToOutput({c.xMin, c.yMax}), b = viewport_.ToOutput({c.xMax, c.yMin});
    // Rounds outward so that partly covered pixels stay inside: edges at 10.2 and 20.3 give x = 10
    // and a width of 11.
    SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(b.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(b.y)) - r.y);
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // nothing visible (SDL reads 0×0 as no clip)
    // Kept for TryBlit and FlushDirect, which do their own clipping. It isn't reset when the stack
    // empties, so it counts only while `clips_` has an entry.
    clipPx_ = {r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderContext::PushClip(const Rect2& rect) {
    if (recorder_) {  // the recorder sees the intersected rectangle, in drawing order
        // The recorder needs a stack of its own, because `clips_` isn't touched while a frame is
        // being recorded.
        Rect2 r = recorderClips_.empty() ? rect : rect.Intersect(recorderClips_.back());
        recorderClips_.push_back(r);
        recorder_->Clip(&r);
    }
    if (!recording_) return PushClipNow(rect);
    Op op;
    op.kind = Op::Kind::PushClip;
    // Stored as passed in; the intersection with the outer clips is made in the replay by
    // PushClipNow.
    op.clip = rect;
    rec_.ops.push_back(op);
}

void RenderContext::PopClip() {
    if (recorder_) {
        if (!recorderClips_.empty()) recorderClips_.pop_back();
        recorder_->Clip(nullptr);
    }
    if (!recording_) return PopClipNow();
    Op op;
    op.kind = Op::Kind::PopClip;
    rec_.ops.push_back(op);
}

void RenderContext::PushClipNow(const Rect2& rect) {
    Flush();  // what is batched is drawn under the clip it was collected in
    // Each entry is already cut by all those beneath it, so ApplyClip needs just the top one and a
    // pop brings back the outer clip unchanged.
    clips_.push_back(clips_.empty() ? rect : rect.Intersect(clips_.back()));
    ApplyClip();
}

void RenderContext::PopClipNow() {
    // Has to come before the stack changes, since FlushDirect reads the stack to decide whether to
    // clip. A pop without a matching push leaves the stack empty and does no harm.
    Flush();
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

}  // namespace reef
