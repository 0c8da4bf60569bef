// Text measuring for layout and best fit. The renderer installs functions backed by its
// fonts (SDL_ttf); until then a rough estimate stands in (tests, headless tools).
#pragma once

#include <cstdint>
#include <string_view>

namespace reef {

// Fonts are numbered by the measuring side: 0 is the interface font, the one every text
// without a font of its own uses.
struct TextMetrics {
    // Width of one line of plain UTF-8 text.
    float (*lineWidth)(std::string_view text, int fontSize, bool bold, int font,
                       void* user) = nullptr;
    // Distance from one line's top to the next at line spacing 1.
    float (*lineHeight)(int fontSize, bool bold, int font, void* user) = nullptr;
    // The font to lay out and draw `plain` in when its label names the font `name`.
    int (*fontFor)(std::string_view name, std::string_view plain, void* user) = nullptr;
    void* user = nullptr;
};

// Installs the measuring functions (missing ones fall back to the estimate).
void SetTextMetrics(const TextMetrics& m);
// Bumped by every SetTextMetrics, so that labels lay themselves out again.
uint32_t TextMetricsVersion();
float MeasureLineWidth(std::string_view text, int fontSize, bool bold, int font = 0);
float MeasureLineHeight(int fontSize, bool bold, int font = 0);
// The font of a text naming the font `name` (0, the interface font, without a measuring side
// that knows the name).
int FontFor(std::string_view name, std::string_view plain);
// The estimate: 0.55 em for ASCII, 1 em for other characters (CJK), 1.2 em lines.
float EstimateLineWidth(std::string_view text, int fontSize, bool bold);

// Whether a line must not break at byte `offset` of `text` because a word that reads as one
// (合成, 金币, 红包 …: a table of common words) spans it. Chinese has no spaces, so without
// this a wrap may split such a word between two lines.
bool InsideUnbreakableWord(std::string_view text, size_t offset);

// Reads the code point at s[i] and moves i past it; invalid bytes read as U+FFFD, one byte each.
uint32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace reef
