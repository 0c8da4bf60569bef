/*
 * Expands placeholders of the form {index,alignment:format} in a text with string parameters, in
 * one pass from left to right. A malformed placeholder, a lone brace or an index out of range
 * makes the whole call return nullopt. A format that does not suit its parameter is milder:
 * Formatted then returns the parameter as written.
 */
#include "core_utils/composite_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core_utils/number_parse.h"
#include "core_utils/number_text.h"

namespace BrinUtils {
namespace {

// Alignment counts characters, not bytes: a Chinese character is one.
size_t CharacterCount(std::string_view s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a three-byte character
    // counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// "D<n>": the whole number with at least n digits; a value with a fraction stays as written.
std::optional<std::string> Decimal(std::string_view parameter, int digits) {
    double v = 0;
    // The limit lies just under 2^63, so the cast below cannot overflow. NaN fails the floor
    // comparison and infinity fails the limit.
    if (!TryParseDouble(parameter, v) || v != std::floor(v) || std::fabs(v) >= 9.2e18) return std::nullopt;
    const long long whole = static_cast<long long>(v);
    std::string body = std::to_string(std::llabs(whole));
    // The zeros go in before the sign is added, so -7 with D3 gives -007. Without a precision,
    // digits is -1 and nothing is padded.
    if (static_cast<int>(body.size()) < digits) body.insert(0, digits - body.size(), '0');
    return whole < 0 ? "-" + body : body;
}

std::string Formatted(const std::string& parameter, std::string_view format) {
    if (format.empty()) return parameter;
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so d and D select the
    // same format.
    const char kind = static_cast<char>(format[0] & ~0x20);
    int precision = -1;
    if (format.size() > 1) {
        auto res = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        if (res.ec != std::errc() || res.ptr != format.data() + format.size() || precision > 99) return parameter;
    }
    if (kind == 'D') return Decimal(parameter, precision).value_or(parameter);
    double v = 0;
    if ((kind != 'F' && kind != 'N' && kind != 'E' && kind != 'G') || !TryParseDouble(parameter, v)) return parameter;
    return FormatNumber(v, format);
}

bool ReadInt(std::string_view s, int& out) {
    s = TrimSpace(s);
    if (s.empty()) return false;
    // The number must fill the trimmed text: 1x is refused, and so is +5, because from_chars takes
    // no plus sign.
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

std::optional<std::string> CompositeFormat(std::string_view text, std::span<const std::string> parameters) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view item = text.substr(i + 1, close - i - 1);
        std::string_view format;
        // The colon is cut off before the comma is sought, so a comma inside the format is not
        // taken for an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            if (!ReadInt(item.substr(comma + 1), alignment)) return std::nullopt;
            item = item.substr(0, comma);
        }
        int index = -1;
        if (!ReadInt(item, index) || index < 0 || static_cast<size_t>(index) >= parameters.size()) return std::nullopt;
        std::string value = Formatted(parameters[index], format);
        // A positive alignment pads on the left, a negative one on the right; a value already wide
        // enough is never cut.
        const size_t width = static_cast<size_t>(std::abs(alignment)), have = CharacterCount(value);
        if (have < width) {
            if (alignment > 0) out.append(width - have, ' ');
            out += value;
            if (alignment < 0) out.append(width - have, ' ');
        } else {
            out += value;
        }
        // Continues after the closing brace; braces inside the inserted value are not scanned.
        i = close;
    }
    return out;
}

}  // namespace BrinUtils
