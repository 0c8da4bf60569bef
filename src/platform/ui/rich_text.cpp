/*
 * Turns tagged text into plain text plus style runs in two passes over the source. The first pass
 * reads each '<' with ReadTag and pairs openings with closings through a stack; the second copies
 * the bytes between matched tags and changes the current style at each one. Tags without a partner
 * are not cut out, so they reach the output as ordinary characters. Run offsets count bytes of the
 * plain text, not of the source.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <cstdlib>

namespace reef {
namespace {

enum class TagType : uint8_t { Bold, Italic, Size, Color };

struct Tag {
    size_t start = 0, end = 0;  // source bytes, end past '>'
    TagType type = TagType::Bold;
    bool closing = false;
    // Set in the first pass on both halves of a pair; the second pass skips tags where it is still
    // false, leaving their bytes in the text.
    bool matched = false;
    Color color;
    int size = 0;
};

struct NamedColor {
    const char* name;
    uint8_t r, g, b;
};
constexpr NamedColor kNames[] = {
    {"aqua", 0, 255, 255},    {"black", 0, 0, 0},           {"blue", 0, 0, 255},
    {"brown", 165, 42, 42},   {"cyan", 0, 255, 255},        {"darkblue", 0, 0, 160},
    {"fuchsia", 255, 0, 255}, {"green", 0, 128, 0},         {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},  {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
    {"magenta", 255, 0, 255}, {"maroon", 128, 0, 0},        {"navy", 0, 0, 128},
    {"olive", 128, 128, 0},   {"orange", 255, 165, 0},      {"purple", 128, 0, 128},
    {"red", 255, 0, 0},       {"silver", 192, 192, 192},    {"teal", 0, 128, 128},
    {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Only `a` is lowered, so `b` has to be given in lower case. Both strings must end together: "blu"
// and "blues" do not match "blue".
bool EqualsNoCase(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return i == a.size() && !b[i];
}

// Reads the tag whose '<' is at `at`; false when it is not a well-formed tag.
bool ReadTag(std::string_view s, size_t at, Tag& t) {
    size_t close = s.find('>', at + 1);
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(at + 1, close - at - 1);
    // A '<' inside the body means this one opens nothing: in "a < b <b>" the first '<' finds the
    // '>' of the later tag and is refused, and the scan then reaches the real tag.
    if (body.find('<') != std::string_view::npos) return false;
    t.start = at;
    t.end = close + 1;
    t.closing = !body.empty() && body[0] == '/';
    if (t.closing) body.remove_prefix(1);
    std::string_view name = body, value;
    size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        if (t.closing) return false;
    }
    if (EqualsNoCase(name, "b") && eq == std::string_view::npos) {
        t.type = TagType::Bold;
    } else if (EqualsNoCase(name, "i") && eq == std::string_view::npos) {
        t.type = TagType::Italic;
    } else if (EqualsNoCase(name, "color")) {
        t.type = TagType::Color;
        if (!t.closing && !ParseTagColor(value, t.color)) return false;
        if (!t.closing && eq == std::string_view::npos) return false;
    } else if (EqualsNoCase(name, "size")) {
        t.type = TagType::Size;
        if (!t.closing) {
            // Four digits at most keep the number at 9999 or below, so n cannot overflow. Zero is
            // refused further down because a size of 0 means the label's own.
            if (value.empty() || value.size() > 4) return false;
            int n = 0;
            for (char c : value) {
                if (c < '0' || c > '9') return false;
                n = n * 10 + (c - '0');
            }
            if (n <= 0) return false;
            t.size = n;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ParseTagColor(std::string_view v, Color& out) {
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        int bytes[4] = {0, 0, 0, 255};
        // Each step reads two digits after the '#': "#FF800040" gives 255, 128, 0, 64, and the
        // seven-character form stops after three steps with alpha left at 255.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = Hex(v[i + 1]), lo = i + 2 < v.size() ? Hex(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    for (const auto& n : kNames)
        if (EqualsNoCase(v, n.name)) {
            out = Color::FromBytes(n.r, n.g, n.b);
            return true;
        }
    return false;
}

void ParseRichText(std::string_view s, std::string& plain, std::vector<TextStyleRun>& runs) {
    plain.clear();
    runs.clear();
    // Pass 1: find the tags and pair them; unpaired ones stay text.
    std::vector<Tag> tags;
    // Indexes into `tags` of the openings still waiting, innermost last. Only the innermost can be
    // closed, so pairs never overlap: in "<b>a<i>c</b>" the unclosed <i> is on top when </b>
    // arrives, and all three tags stay text.
    std::vector<size_t> open;
    for (size_t at = s.find('<'); at != std::string_view::npos; at = s.find('<', at + 1)) {
        Tag t;
        if (!ReadTag(s, at, t)) continue;
        if (!t.closing) {
            open.push_back(tags.size());
            tags.push_back(t);
        } else if (!open.empty() && tags[open.back()].type == t.type) {
            tags[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
            tags.push_back(t);
        } else {
            continue;  // a stray closing tag is text
        }
        at = t.end - 1;
    }
    // Pass 2: copy the text, switching style at each matched tag.
    std::vector<TextStyleRun> stack;  // style in force after each open tag
    TextStyleRun style;
    size_t pos = 0;
    auto emit = [&](size_t from, size_t to) {
        if (to <= from) return;
        uint32_t b = static_cast<uint32_t>(plain.size());
        plain.append(s.substr(from, to - from));
        uint32_t e = static_cast<uint32_t>(plain.size());
        // Text that continues in the same style extends the last run: "<b>a</b><b>c</b>" gives one
        // bold run over bytes 0 to 2.
        if (!runs.empty() && runs.back().end == b && runs.back().SameStyle(style)) {
            runs.back().end = e;
            return;
        }
        TextStyleRun r = style;
        r.begin = b;
        r.end = e;
        runs.push_back(r);
    };
    for (const Tag& t : tags) {
        if (!t.matched) continue;
        emit(pos, t.start);
        pos = t.end;
        if (t.closing) {
            // Matched pairs nest, so the top entry belongs to this closing tag and the stack
            // cannot be empty here; the style below it, or the default, comes back.
            stack.pop_back();
            style = stack.empty() ? TextStyleRun{} : stack.back();
            continue;
        }
        switch (t.type) {
            case TagType::Bold:
                style.bold = true;
                break;
            case TagType::Italic:
                style.italic = true;
                break;
            case TagType::Size:
                style.size = t.size;
                break;
            case TagType::Color:
                style.color = t.color;
                style.hasColor = true;
                break;
        }
        stack.push_back(style);
    }
    emit(pos, s.size());
}

}  // namespace reef
