/*
 * Makes arbitrary bytes printable by walking them one UTF-8 sequence at a time, copying valid
 * sequences and escaping the rest byte by byte.
 */
#include "platform/core/text_escape.h"

#include <fmt/format.h>

namespace reef {
namespace {

// The length of the valid UTF-8 sequence at the start of `s` (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
size_t Utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Reads the first byte unchecked, so s must not be empty.
    const unsigned char c = b(0);
    size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
             : c >= 0xF0 && c <= 0xF4                 ? 4
                                                      : 0;
    if (n == 0 || n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    // The second byte decides: E0 80 80 would be overlong, ED A0 80 would be the surrogate U+D800.
    if (n == 3 && ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F))) return 0;
    if (n == 4 && ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) > 0x8F))) return 0;
    return n;
}

}  // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = Utf8Length(text.substr(i));
        if (c == '\t' || c == '\n') {
            out += c == '\t' ? "\\t" : "\\n";
            n = 1;
        } else if (n == 0 || c < 0x20 || c == 0x7F) {
            out += fmt::format("\\x{:02x}", c);
            // Stepping one byte keeps the loop moving when n is 0 and decodes afresh at the next
            // byte: C3 41 gives \xc3 and then A.
            n = 1;
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace reef
