// Lays out and rasterises label text with SDL_ttf: rich-text runs, line breaks at white
// space and between CJK characters, per-line alignment.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font_finder.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace reef {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextRasterLayout {
    int fontPx = 32;  // font size in output pixels
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    int wrapPx = 0;            // wrap lines longer than this; 0: never wrap
    TextAlignH alignH = TextAlignH::Left;
    Color plainColor = Color::White();  // runs without a colour tag
};

// The fonts of one face at every size asked for.
class FontSet {
  public:
    FontSet(FontFace regular, std::optional<FontFace> bold);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font at this size and style; null (logged once) when it cannot be opened.
    TTF_Font* Get(int px, bool bold, bool italic);
    const FontFace& Regular() const { return regular_; }
    const std::optional<FontFace>& Bold() const { return bold_; }

  private:
    FontFace regular_;
    std::optional<FontFace> bold_;
    std::map<int, TTF_Font*> fonts_;  // key: px * 4 + style bits
};

// True when the text holds a well-formed colour tag (its colours are then baked in).
bool HasColorTags(std::string_view text);

// The text rasterised on transparent: runs without a colour tag in `layout.plainColor` (white
// for a text without tags, so the label's colour can tint it at draw time; the label's own
// colour for a tagged one, whose texture is not tinted) and tagged runs in the tag's colour.
// Null for empty text.
// The surface is as large as the text block; lines are aligned inside it.
SDL_Surface* RasterizeText(FontSet& fonts, std::string_view text, const TextRasterLayout& layout);

}  // namespace reef
