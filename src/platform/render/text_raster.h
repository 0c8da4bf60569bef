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

// The fonts text is drawn in, at every size asked for: the interface font (number 0) and
// the fonts added by name (1, 2, …). A font's files are opened only when text first needs it,
// once per style: the open font's size is set on each Get (an open face of a CJK font holds a
// few MB of tables, and labels ask for a dozen sizes or more).
class FontSet {
  public:
    FontSet(FontFace regular, std::optional<FontFace> bold);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Adds a font that labels can name; returns its number.
    int Add(std::string name, FontFace regular, std::optional<FontFace> bold);
    // The number of the font added under `name`; 0 (the interface font) for any other name.
    int Find(std::string_view name) const;
    // The font to draw `plain` in when it names `name`: that font when it has a glyph for
    // every character of the text, else the interface font (a Latin face cannot show 中文).
    // A name never added is logged once.
    int FontFor(std::string_view name, std::string_view plain);
    int Count() const { return static_cast<int>(faces_.size()); }

    // A font at this size and style; null (logged once) when it cannot be opened. It stays at
    // this size until the next Get of the same font and style asks for another one, so read
    // what a size needs (ascent, line skip) before asking for the next size.
    TTF_Font* Get(int px, bool bold, bool italic, int font = 0);
    const FontFace& Regular() const { return faces_[0].regular; }
    const std::optional<FontFace>& Bold() const { return faces_[0].bold; }

  private:
    struct Face {
        std::string name;
        FontFace regular;
        std::optional<FontFace> bold;
    };
    std::vector<Face> faces_;
    std::vector<std::string> unknown_;  // names asked for and never added (logged)
    struct Open {
        TTF_Font* font = nullptr;
        int px = 0;  // the size it is set to
    };
    std::map<int, Open> fonts_;  // opened (or failed to open, logged); key: font × 4 + style bits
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
