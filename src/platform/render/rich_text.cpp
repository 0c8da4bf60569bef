/*
 * Cuts label text into runs of one style by scanning for '<' and asking ReadTag whether a known
 * tag starts there. ParseRichText keeps a stack of open colours and a nesting count each for bold
 * and italic, and ends the current run at every recognised tag. HasRichTags goes through the same
 * ReadTag, so both agree on what is a tag, and ReadTag leaves colour values to ParseTagColor.
 */
#include "platform/render/rich_text.h"

#include <utility>

namespace reef {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};
constexpr NamedColor kNamed[] = {
    {"red", {1, 0, 0}},          {"green", {0, 0.5f, 0}},   {"blue", {0, 0, 1}},
    {"white", {1, 1, 1}},        {"black", {0, 0, 0}},      {"yellow", {1, 0.92f, 0.016f}},
    {"cyan", {0, 1, 1}},         {"magenta", {1, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.65f, 0}}, {"lime", {0, 1, 0}},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Tag { None, Color, EndColor, Bold, EndBold, Italic, EndItalic };

// The tag starting at text[i] ('<'), its length and colour.
Tag ReadTag(std::string_view text, size_t i, size_t& len, Color& color) {
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return Tag::None;
    std::string_view body = text.substr(i + 1, close - i - 1);
    // Counts both brackets, so "<b>" gives 3. It is set even when None is returned, so use it only
    // with a real tag.
    len = close - i + 1;
    if (body == "b") return Tag::Bold;
    if (body == "/b") return Tag::EndBold;
    if (body == "i") return Tag::Italic;
    if (body == "/i") return Tag::EndItalic;
    if (body == "/color") return Tag::EndColor;
    if (body.starts_with("color=")) {
        std::string_view v = body.substr(6);
        // The size test keeps a lone quote mark from counting as its own closing quote.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        if (ParseTagColor(v, color)) return Tag::Color;
    }
    return Tag::None;
}

}  // namespace

bool ParseTagColor(std::string_view v, Color& out) {
    if (v.starts_with('#')) {
        std::string_view h = v.substr(1);
        if (h.size() != 6 && h.size() != 8) return false;
        // Alpha stays 255 when only six digits are given; "#FFD700" fills the rest with 255, 215
        // and 0.
        int b[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < h.size() / 2; ++k) {
            int hi = Hex(h[2 * k]), lo = Hex(h[2 * k + 1]);
            if (hi < 0 || lo < 0) return false;
            b[k] = hi * 16 + lo;
        }
        out = Color::FromBytes(b[0], b[1], b[2], b[3]);
        return true;
    }
    for (const auto& n : kNamed)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

bool HasRichTags(std::string_view text) {
    // Resuming one past a failed '<' finds the tag in "a < <b>", where the first '<' reads as "
    // <b".
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        size_t len = 0;
        Color c;
        if (ReadTag(text, i, len, c) != Tag::None) return true;
    }
    return false;
}

void ParseRichText(std::string_view text, Color base, std::vector<TextRun>& out) {
    out.clear();
    std::vector<Color> colors;  // open colour tags
    int bold = 0, italic = 0;
    TextRun cur{{}, base, false, false, false};
    // Stores the finished run, if it has text, then loads the style for the next one, so the stack
    // and counts must be updated first. "<b><i>x" yields a single run.
    auto flush = [&] {
        if (!cur.text.empty()) out.push_back(cur);
        cur.text.clear();
        cur.colored = !colors.empty();
        cur.color = colors.empty() ? base : colors.back();
        cur.bold = bold > 0;
        cur.italic = italic > 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t len = 0;
            Color c;
            Tag t = ReadTag(text, i, len, c);
            if (t != Tag::None) {
                if (t == Tag::Color) colors.push_back(c);
                // A closing tag with nothing open changes no style but is still cut from the text.
                if (t == Tag::EndColor && !colors.empty()) colors.pop_back();
                if (t == Tag::Bold) ++bold;
                if (t == Tag::EndBold && bold > 0) --bold;
                if (t == Tag::Italic) ++italic;
                if (t == Tag::EndItalic && italic > 0) --italic;
                flush();
                i += len;
                continue;
            }
        }
        cur.text += text[i++];
    }
    flush();
}

}  // namespace reef
