/*
 * Turns label text into an ARGB surface and keeps the fonts it is drawn with. RasterizeText splits
 * the text into styled runs, measures each character into a flat glyph list, lets BreakLines cut
 * that list into lines, sizes the surface from the result and draws each line run by run. FontSet
 * opens one SDL_ttf font per face and style and resizes it in place, so the pointers it hands out
 * are shared and belong to the set.
 */
#include "platform/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_metrics.h"

namespace reef {

FontSet::FontSet(FontFace regular, std::optional<FontFace> bold) {
    // Entry 0 has no name and Find starts at 1, so a lookup by name gets 0 only as the fallback.
    faces_.push_back({"", std::move(regular), std::move(bold)});
    if (!TTF_WasInit()) TTF_Init();
}

int FontSet::Add(std::string name, FontFace regular, std::optional<FontFace> bold) {
    faces_.push_back({std::move(name), std::move(regular), std::move(bold)});
    return Count() - 1;
}

int FontSet::Find(std::string_view name) const {
    for (int i = 1; i < Count(); ++i)
        if (faces_[i].name == name) return i;
    return 0;
}

int FontSet::FontFor(std::string_view name, std::string_view plain) {
    if (name.empty()) return 0;
    const int font = Find(name);
    if (font == 0) {
        if (std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) {
            unknown_.emplace_back(name);
            Log::Warning("text: no font \"{}\"; drawn in the interface font", name);
        }
        return 0;
    }
    // The glyph check does not depend on the size, but this Get also leaves the font's regular
    // style set to 32 pixels. A pointer held from an earlier Get must be asked for again.
    TTF_Font* f = Get(32, false, false, font);
    if (!f) return 0;
    for (size_t i = 0; i < plain.size();) {
        const uint32_t cp = NextCodePoint(plain, i);
        if (cp == '\n' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(f, cp)) return 0;
    }
    return font;
}

FontSet::~FontSet() {
    // Failed opens are stored as null and skipped here. The set must go before SDL_ttf is shut
    // down.
    for (auto& [k, o] : fonts_)
        if (o.font) TTF_CloseFont(o.font);
}

TTF_Font* FontSet::Get(int px, bool bold, bool italic, int font) {
    px = std::clamp(px, 1, 512);
    if (font < 0 || font >= Count()) font = 0;
    // The size is not part of the key: font 2 in bold italic is 2 * 4 + 1 + 2 = 11 at every size.
    const int key = font * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        Open& o = it->second;
        if (o.font && o.px != px) {
            // Same face, new size: SDL_ttf drops the glyphs it cached for the old size.
            if (TTF_SetFontSize(o.font, px) != 0) {
                // The stored size is still the old one, so the next Get tries again.
                Log::Error("text: cannot set font size {} ({})", px, TTF_GetError());
                return nullptr;
            }
            o.px = px;
        }
        return o.font;
    }
    const Face& set = faces_[font];
    const bool ownBold = bold && set.bold;
    const FontFace& face = ownBold ? *set.bold : set.regular;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
    if (!f) {
        Log::Error("text: cannot open font {} ({})", face.file, TTF_GetError());
    } else {
        // Bold is synthesised only when the face has no bold file of its own; otherwise it would
        // be thickened twice.
        int style = (bold && !ownBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is stored too, so later calls return null without trying or logging again.
    fonts_[key] = {f, px};
    return f;
}

namespace {

// One character of the laid-out text.
struct Glyph {
    uint32_t run;
    uint32_t begin, end;  // bytes in the run's text
    uint32_t cp;
    int advance;
};

// Characters a line may break before or after without a space (CJK ideographs, kana,
// full-width forms and punctuation).
bool IsCjk(uint32_t cp) { return cp >= 0x2E80 && cp <= 0xFFEF; }

int Advance(TTF_Font* f, uint32_t cp) {
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return adv;
}

struct LineSpan {
    size_t begin, end;  // glyph range
    int width;
};

// Greedy line breaking: at "\n", and where a glyph would pass wrapPx, after the last space
// or CJK character of the line (or before the glyph when the line has no such place).
void BreakLines(const std::vector<Glyph>& g, int wrapPx, std::vector<LineSpan>& lines) {
    size_t start = 0, lastBreak = 0;  // lastBreak: glyph index a new line may start at
    int width = 0;
    auto widthOf = [&](size_t a, size_t b) {
        int w = 0;
        for (size_t k = a; k < b; ++k) w += g[k].advance;
        return w;
    };
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i].cp == '\n') {
            lines.push_back({start, i, width});
            start = i + 1, lastBreak = start, width = 0;
            continue;
        }
        // Requiring i > start leaves at least one glyph on the line, so a glyph wider than wrapPx
        // still moves the loop on. A space may overhang, since trailing spaces are trimmed at the
        // end.
        if (wrapPx > 0 && width + g[i].advance > wrapPx && i > start && g[i].cp != ' ') {
            // With advances of 10 and wrapPx 50, "abc def" overflows at 'e' and cuts after the
            // space; the first line ends up 30 wide and 'd' is carried over as width 10.
            size_t cut = IsCjk(g[i].cp) || lastBreak <= start ? i : lastBreak;
            lines.push_back({start, cut, widthOf(start, cut)});
            start = cut, lastBreak = start;
            while (start < i && g[start].cp == ' ') ++start;  // no leading space after a wrap
            width = widthOf(start, i);
        }
        width += g[i].advance;
        if (g[i].cp == ' ' || IsCjk(g[i].cp)) lastBreak = i + 1;
        if (i + 1 < g.size() && IsCjk(g[i + 1].cp)) lastBreak = i + 1;
    }
    // Pushed even when empty, so there is always at least one line and text ending in "\n" gets a
    // blank last one.
    lines.push_back({start, g.size(), width});
    for (LineSpan& l : lines)  // trailing spaces do not count for alignment
        while (l.end > l.begin && g[l.end - 1].cp == ' ') l.width -= g[--l.end].advance;
}

}  // namespace

bool HasColorTags(std::string_view text) {
    // Spares labels without colour tags the full parse.
    if (text.find("<color") == std::string_view::npos) return false;
    std::string plain;
    std::vector<TextStyleRun> runs;
    ParseRichText(text, plain, runs);
    for (const TextStyleRun& r : runs)
        if (r.hasColor) return true;
    return false;
}

SDL_Surface* RasterizeText(FontSet& fonts, std::string_view text, const TextRasterLayout& layout) {
    struct Run {
        std::string text;
        Color color;
        bool colored, bold, italic;
    };
    std::vector<Run> runs;
    {
        std::string plain;
        std::vector<TextStyleRun> styled;
        ParseRichText(text, plain, styled);
        for (const TextStyleRun& r : styled)
            runs.push_back(
                {plain.substr(r.begin, r.end - r.begin), r.color, r.hasColor, r.bold, r.italic});
    }
    // All Get calls here use the same size, so base still has it when its line metrics are read
    // below.
    TTF_Font* base = fonts.Get(layout.fontPx, layout.bold, layout.italic);
    if (!base || runs.empty()) return nullptr;

    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < runs.size(); ++r) {
        TTF_Font* f =
            fonts.Get(layout.fontPx, layout.bold || runs[r].bold, layout.italic || runs[r].italic);
        if (!f) continue;
        for (size_t i = 0; i < runs[r].text.size();) {
            size_t at = i;
            uint32_t cp = NextCodePoint(runs[r].text, i);
            // NextCodePoint moves i past the character, so at and i bound its bytes. A newline
            // gets no width because it is never drawn.
            glyphs.push_back({static_cast<uint32_t>(r), static_cast<uint32_t>(at),
                              static_cast<uint32_t>(i), cp, cp == '\n' ? 0 : Advance(f, cp)});
        }
    }
    std::vector<LineSpan> lines;
    BreakLines(glyphs, layout.wrapPx, lines);

    int lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(base) * layout.lineSpacing));
    int height = TTF_FontHeight(base) + lineSkip * static_cast<int>(lines.size() - 1);
    int width = 0;
    for (const LineSpan& l : lines) width = std::max(width, l.width);
    // Text of spaces alone ends here, its width trimmed to 0.
    if (width <= 0 || height <= 0) return nullptr;

    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    std::string piece;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineSpan& l = lines[li];
        int x = layout.alignH == TextAlignH::Left     ? 0
                : layout.alignH == TextAlignH::Center ? (width - l.width) / 2
                                                      : width - l.width;
        // Consecutive glyphs of one run are drawn as one piece.
        for (size_t a = l.begin; a < l.end;) {
            size_t b = a;
            while (b < l.end && glyphs[b].run == glyphs[a].run) ++b;
            const Run& run = runs[glyphs[a].run];
            int w = 0;
            for (size_t k = a; k < b; ++k) w += glyphs[k].advance;
            TTF_Font* f =
                fonts.Get(layout.fontPx, layout.bold || run.bold, layout.italic || run.italic);
            piece.assign(run.text, glyphs[a].begin, glyphs[b - 1].end - glyphs[a].begin);
            Color c = run.colored ? run.color : layout.plainColor;
            SDL_Color sc{static_cast<Uint8>(std::lround(c.r * 255)),
                         static_cast<Uint8>(std::lround(c.g * 255)),
                         static_cast<Uint8>(std::lround(c.b * 255)),
                         static_cast<Uint8>(std::lround(c.a * 255))};
            if (SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, piece.c_str(), sc) : nullptr) {
                // Blending onto transparent black would darken the soft glyph edges, so pixels are
                // copied with their alpha.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, static_cast<int>(li) * lineSkip, s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &dst);
                SDL_FreeSurface(s);
            }
            // Moves by the summed advances that set the line's width, not by the surface's own
            // width.
            x += w;
            a = b;
        }
    }
    // The caller owns the surface and frees it with SDL_FreeSurface.
    return out;
}

}  // namespace reef
