// Text label: UTF-8 text drawn in the node's rectangle.
//
// With richText on, tags (rich_text.h) are parsed into styled runs of PlainText(). The
// label lays its text out on demand (Typeset()): lines wrapped at spaces and between CJK
// characters, aligned in the rectangle, measured through the text metrics hook
// (text_metrics.h). Best fit picks the largest size in minSize…maxSize whose text fits the
// rectangle. A <size> tag changes the size of its glyphs, not the line height.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rich_text.h"

namespace reef {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldItalic };
enum class HorizontalOverflow : uint8_t { Wrap, Overflow };
enum class VerticalOverflow : uint8_t { Truncate, Overflow };

// A piece of one line in one style.
struct TextSegment {
    uint32_t begin = 0, end = 0;  // byte range of PlainText()
    float x = 0;                  // left edge, the node's own space
    float width = 0;
    uint32_t run = 0;  // index into Runs()
};

struct TextLine {
    uint32_t firstSegment = 0, segmentCount = 0;
    float x = 0;    // left edge, the node's own space
    float top = 0;  // top edge, the node's own space (y up: the line extends below)
    float width = 0;
};

struct TextLayout {
    int fontSize = 0;      // size used (best fit may shrink it)
    int font = 0;          // the font measured with (see FontFor)
    float lineHeight = 0;  // line advance, spacing included
    std::vector<TextSegment> segments;
    std::vector<TextLine> lines;  // only the lines shown (Truncate drops the rest)
    Vec2 size;                    // extent of all lines, before truncation
};

// One character of a text being typeset, with its width and break chance (the typesetter's
// scratch, kept by its owner so that typesetting again reuses it).
struct TextGlyph {
    uint32_t begin, end, run;
    float width;
    uint8_t kind;  // 0 a character, 1 a space, 2 a line break
    bool breakBefore;
};

// A source text as plain text and styled runs: tags parsed when `richText` is on, else one
// run for the whole text (none for an empty one).
void ParseText(std::string_view text, bool richText, std::string& plain,
               std::vector<TextStyleRun>& runs);

// Lays out the runs of `plain` in lines at `size` in `font`, wrapping at `wrap` (negative:
// never), measured through the text metrics. Lines and segments start at x = 0 and top = 0;
// the caller places them. Shared by text labels and text meshes.
void TypesetText(std::string_view plain, const std::vector<TextStyleRun>& runs, int size,
                 int font, bool bold, float lineSpacing, float wrap,
                 std::vector<TextGlyph>& scratch, TextLayout& out);

class TextLabel final : public Graphic {
    REEF_COMPONENT(TextLabel)
  public:
    GraphicKind Kind() const override { return GraphicKind::Text; }

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // The font by name; empty is the interface font. A text with a character the named font
    // lacks is drawn in the interface font (see FontFor).
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string_view name) {
        if (fontName_ != name) {
            fontName_ = name;
            ++version_;
        }
    }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int s) { Change(fontSize_, s < 1 ? 1 : s); }
    FontStyle Style() const { return style_; }
    void SetStyle(FontStyle s) { Change(style_, s); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Change(alignment_, a); }
    bool RichText() const { return richText_; }
    void SetRichText(bool on);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { Change(lineSpacing_, s); }
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on) { Change(bestFit_, on); }
    int MinSize() const { return minSize_; }
    int MaxSize() const { return maxSize_; }
    void SetBestFitSizes(int minSize, int maxSize);
    HorizontalOverflow HorizontalMode() const { return hOverflow_; }
    void SetHorizontalMode(HorizontalOverflow o) { Change(hOverflow_, o); }
    VerticalOverflow VerticalMode() const { return vOverflow_; }
    void SetVerticalMode(VerticalOverflow o) { Change(vOverflow_, o); }

    // The text without tags, and its styled runs (one run for plain text).
    const std::string& PlainText() const;
    const std::vector<TextStyleRun>& Runs() const;
    bool Bold() const { return style_ == FontStyle::Bold || style_ == FontStyle::BoldItalic; }
    bool Italic() const { return style_ == FontStyle::Italic || style_ == FontStyle::BoldItalic; }
    // Colour of a run: its tag colour, else the label's colour (alpha taken from the label).
    Color RunColor(const TextStyleRun& r) const;

    // The laid-out text for the current rectangle (recomputed only after a change).
    const TextLayout& Typeset() const;
    // Size of the text unwrapped at FontSize() (content size fitters).
    Vec2 PreferredSize() const;
    // How far the laid-out text passes its rectangle in width and height (0, 0 when it
    // fits); lines that truncation hides count, as they are text the player cannot read.
    Vec2 Overflow() const;

  private:
    template <class T>
    void Change(T& field, T v) {
        if (!(field == v)) {
            field = v;
            ++version_;
        }
    }
    void Parse() const;
    // Lays out at `size` wrapping at `wrapWidth` (negative: no wrap) into `out`.
    void LayoutAt(int size, float wrapWidth, TextLayout& out) const;
    void Place(const Rect& rect, TextLayout& out) const;

    std::string text_;
    std::string fontName_;
    int fontSize_ = 32;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
    uint32_t version_ = 1;

    // Caches, rebuilt after a change.
    mutable uint32_t parsedVersion_ = 0;
    mutable std::string plain_;
    mutable std::vector<TextStyleRun> runs_;
    mutable std::vector<TextGlyph> glyphs_;
    mutable TextLayout layout_;
    mutable uint32_t layoutVersion_ = 0, layoutMetrics_ = 0;
    mutable Rect layoutRect_;
    mutable TextLayout scratch_;  // preferred-size layouts
    mutable Vec2 preferred_;
    mutable uint32_t preferredVersion_ = 0, preferredMetrics_ = 0;
};

}  // namespace reef
