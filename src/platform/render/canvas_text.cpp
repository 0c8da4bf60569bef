// Text labels and text meshes: their own layout (lines and styled segments, in the node's
// space) rasterised once into a texture per distinct look, then drawn through the node's
// transform.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/fx/renderers/text_mesh.h"
#include "platform/render/canvas_renderer.h"
#include "platform/ui/text_label.h"

namespace reef {

// What the rasteriser reads of a label or a text mesh.
struct TextSource {
    const std::string& plain;
    const std::vector<TextStyleRun>& runs;
    bool bold, italic;
};

namespace {

struct LabelRaster {
    FontSet* fonts;
    const TextSource* source;
    const reef::TextLayout* layout;
    float scale;
    float minX, top;
    int w, h;
    Color plain;  // runs without a colour tag
};

SDL_Surface* RasterizeLabel(void* user) {
    const auto& r = *static_cast<LabelRaster*>(user);
    const TextSource& t = *r.source;
    const std::string& plain = t.plain;
    const auto& runs = t.runs;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    const int basePx = std::max(1, static_cast<int>(std::lround(r.layout->fontSize * r.scale)));
    const int font = r.layout->font;
    TTF_Font* base = r.fonts->Get(basePx, t.bold, t.italic, font);
    if (!base) return out;
    const int baseAscent = TTF_FontAscent(base);  // base may be set to another size below
    std::string piece;
    for (const TextLine& line : r.layout->lines) {
        for (uint32_t k = 0; k < line.segmentCount; ++k) {
            const TextSegment& seg = r.layout->segments[line.firstSegment + k];
            if (seg.end <= seg.begin || seg.run >= runs.size()) continue;
            const TextStyleRun& run = runs[seg.run];
            int px = run.size > 0 ? std::max(1, static_cast<int>(std::lround(run.size * r.scale)))
                                  : basePx;
            TTF_Font* f = r.fonts->Get(px, t.bold || run.bold, t.italic || run.italic, font);
            if (!f) continue;
            piece.assign(plain, seg.begin, seg.end - seg.begin);
            Color c = run.hasColor ? run.color : r.plain;
            auto byte = [](float v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, piece.c_str(),
                                                    {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Glyphs of another size share the line's baseline.
            int y = static_cast<int>(std::lround((r.top - line.top) * r.scale)) +
                    baseAscent - TTF_FontAscent(f);
            SDL_Rect dst{static_cast<int>(std::lround((seg.x - r.minX) * r.scale)), y, s->w, s->h};
            // A piece drawn wider than it was laid out (the browser build's fonts round their
            // small sizes up) would run out of its raster and lose its last letters: it is
            // narrowed to the width it was given, filtered where it lies inside the raster
            // (that stretch does not clip), else by the clipping blit.
            const int given = static_cast<int>(std::ceil(seg.width * r.scale)) + 1;
            if (s->w > given) {
                dst.w = given;
                SDL_Rect inside = dst;
                if (SDL_SoftStretchLinear(s, nullptr, out, &inside) != 0)
                    SDL_BlitScaled(s, nullptr, out, &dst);
            } else {
                SDL_BlitSurface(s, nullptr, out, &dst);
            }
            SDL_FreeSurface(s);
        }
    }
    return out;
}

// Each styled run of each line, for a recorder.
void RecordLabel(DrawRecorder& rec, const TextSource& t, const reef::TextLayout& layout,
                 const Mat4& m, Color color) {
    const std::string& plain = t.plain;
    const auto& runs = t.runs;
    for (const TextLine& line : layout.lines)
        for (uint32_t k = 0; k < line.segmentCount; ++k) {
            const TextSegment& seg = layout.segments[line.firstSegment + k];
            if (seg.end <= seg.begin || seg.run >= runs.size()) continue;
            const TextStyleRun& run = runs[seg.run];
            Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b,
                                           run.color.a * color.a}
                                   : color;
            rec.Text(std::string_view(plain).substr(seg.begin, seg.end - seg.begin),
                     run.size > 0 ? run.size : layout.fontSize, t.bold || run.bold,
                     t.italic || run.italic, m.MultiplyPoint(Vec3(seg.x, line.top, 0)).xy(), c);
        }
}

// The extent of a layout's lines in its own units (y up): false when it covers nothing.
bool LinesBlock(const reef::TextLayout& layout, float lineSpacing, float& minX, float& maxX,
                float& top, float& bottom) {
    if (layout.lines.empty()) return false;
    minX = layout.lines[0].x;
    maxX = minX;
    for (const TextLine& l : layout.lines) {
        minX = std::min(minX, l.x);
        maxX = std::max(maxX, l.x + l.width);
    }
    top = layout.lines.front().top;
    bottom = layout.lines.back().top - layout.lineHeight / std::max(lineSpacing, 0.01f);
    return maxX > minX;
}

}  // namespace

void CanvasRenderer::DrawTextBlock(const TextSource& source, const reef::TextLayout& layout,
                                   float lineSpacing, float pixelsPerUnit,
                                   RenderContext::TextKeyView key, const Mat4& m, Color color) {
    float minX, maxX, top, bottom;
    if (!LinesBlock(layout, lineSpacing, minX, maxX, top, bottom)) return;
    const float s = pixelsPerUnit;
    // One pixel of margin on each side for glyphs that overhang their advance (italics).
    const float pad = 2 / s;
    LabelRaster raster{ctx_.Fonts(),
                       &source,
                       &layout,
                       s,
                       minX - pad,
                       top,
                       static_cast<int>(std::ceil((maxX - minX + 2 * pad) * s)),
                       static_cast<int>(std::ceil((top - bottom + pad) * s)),
                       Color::White()};
    key.font = layout.font;
    bool tagged = false;
    for (const TextStyleRun& r : source.runs) tagged |= r.hasColor;
    // A tagged texture is drawn untinted, so its untagged runs carry the text's colour.
    if (tagged) {
        key.plainRgb = RenderContext::PlainRgb(color);
        raster.plain = Color{color.r, color.g, color.b, 1};
    }
    const float x0 = raster.minX, x1 = x0 + raster.w / s, y1 = top, y0 = top - raster.h / s;
    const Vec2 corners[4] = {
        m.MultiplyPoint(Vec3(x0, y0, 0)).xy(), m.MultiplyPoint(Vec3(x0, y1, 0)).xy(),
        m.MultiplyPoint(Vec3(x1, y1, 0)).xy(), m.MultiplyPoint(Vec3(x1, y0, 0)).xy()};
    if (DrawRecorder* rec = ctx_.Recorder()) RecordLabel(*rec, source, layout, m, color);
    ctx_.DrawTextTexture(key, tagged, RasterizeLabel, &raster, corners, color);
}

void CanvasRenderer::DrawLabel(const Graphic& label, const Node&, Color color) {
    const auto& t = static_cast<const TextLabel&>(label);
    const RectLayout* rect = label.Layout();
    if (!ctx_.Fonts() || !rect || t.Text().empty()) return;
    const reef::TextLayout& layout = t.Typeset();
    const float s = ctx_.Viewport().scale;
    const Rect local = rect->LocalRect();
    const bool wrap = t.HorizontalMode() == HorizontalOverflow::Wrap;
    const RenderContext::TextKeyView key{
        t.Text(),
        std::max(1, static_cast<int>(std::lround(layout.fontSize * s))),
        wrap ? std::max(1, static_cast<int>(std::lround(local.width * s))) : 0,
        static_cast<int>(std::lround(local.height * s)),
        static_cast<int>(std::lround(t.LineSpacing() * 1000)),
        static_cast<uint16_t>(static_cast<int>(t.Style()) | static_cast<int>(t.Alignment()) << 2 |
                              static_cast<int>(t.VerticalMode()) << 6 | (wrap ? 1 << 7 : 0))};
    Mat4 m = nodeWorld_;
    m.m[12] += drawOffset_.x;  // a shadow copy sits offset in world space
    m.m[13] += drawOffset_.y;
    const TextSource source{t.PlainText(), t.Runs(), t.Bold(), t.Italic()};
    DrawTextBlock(source, layout, t.LineSpacing(), s, key, m, color);
}

void CanvasRenderer::DrawTextMesh(const TextMesh& mesh, const MeshRenderer& renderer,
                                  float alpha) {
    if (!ctx_.Fonts() || mesh.Text().empty()) return;
    Color color = mesh.GetColor();
    if (const Material* mat = renderer.sharedMaterial.get()) color = color * mat->color;
    color.a *= alpha;
    if (color.a <= 0) return;
    const reef::TextLayout& layout = mesh.Typeset();
    // Font units into the node's, then into the world.
    const float cs = mesh.CharacterSize();
    if (cs <= 0) return;
    const Mat4 m = nodeWorld_ * Mat4::TRS(Vec3(), Quat(), Vec3(cs, cs, cs));
    // Rasterised at the size the text covers on the screen (its vertical scale there).
    const float worldScale = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5]);
    const float s = ctx_.Viewport().scale * worldScale;
    constexpr int kMaxPx = 512;  // a huge scale gives big glyphs, not a huge texture
    const int px = std::clamp(static_cast<int>(std::lround(layout.fontSize * s)), 1, kMaxPx);
    const float pixelsPerUnit = static_cast<float>(px) / static_cast<float>(layout.fontSize);
    const RenderContext::TextKeyView key{
        mesh.Text(),
        px,
        0,
        0,
        static_cast<int>(std::lround(mesh.LineSpacing() * 1000)),
        static_cast<uint16_t>(static_cast<int>(mesh.Style()) |
                              static_cast<int>(mesh.Alignment()) << 2 | 1 << 8)};
    const TextSource source{mesh.PlainText(), mesh.Runs(), mesh.Bold(), mesh.Italic()};
    DrawTextBlock(source, layout, mesh.LineSpacing(), pixelsPerUnit, key, m, color);
}

}  // namespace reef
