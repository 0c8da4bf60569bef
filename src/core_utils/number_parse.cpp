/*
 * Parses numbers and flags strictly after trimming white space. The numeric readers take off one
 * sign, check each remaining character and apply the sign at the end; the float reader narrows the
 * result of the double reader. out is written just before returning true, so a caller's default
 * survives a failed parse.
 */
#include "core_utils/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace BrinUtils {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits off a sign; true when the value is negative.
bool TakeSign(std::string_view& t) {
    // Takes one sign at most, so "--5" leaves "-5", which the digit checks then refuse.
    if (t.empty() || (t[0] != '+' && t[0] != '-')) return false;
    bool negative = t[0] == '-';
    t.remove_prefix(1);
    return negative;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != b[i]) return false;
    return true;
}

}  // namespace

std::string_view TrimSpace(std::string_view t) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    return t;
}

bool TryParseInt32(std::string_view text, int32_t& out) {
    std::string_view t = TrimSpace(text);
    bool negative = TakeSign(t);
    if (t.empty()) return false;
    int64_t v = 0;
    for (char c : t) {
        if (!IsDigit(c)) return false;
        v = v * 10 + (c - '0');
        // Lets through 2147483648, the magnitude of the lowest int32, until the sign is applied.
        // Checking at each digit also keeps v from overflowing on long input.
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool TryParseDouble(std::string_view text, double& out) {
    std::string_view t = TrimSpace(text);
    bool negative = TakeSign(t);
    // Validate the shape first: from_chars alone would also take "inf", "nan" and hex.
    size_t i = 0, mantissaDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++mantissaDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++mantissaDigits;
    }
    // Digits on both sides of the point are counted together, so ".5" and "7." pass while "."
    // fails.
    if (mantissaDigits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    double v = 0;
    // from_chars accepts no leading "+", which is one reason the sign was removed beforehand.
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow fails.
        size_t e = t.find_first_of("eE");
        // from_chars reports both directions with the same error, so the exponent's sign decides:
        // "1e-999" becomes 0 and "1e999" fails. t[e + 1] exists because an exponent needs a digit
        // to get here.
        if (e == std::string_view::npos || t[e + 1] != '-') return false;
        v = 0;
    } else if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    out = negative ? -v : v;
    return true;
}

bool TryParseFloat(std::string_view text, float& out) {
    double d = 0;
    if (!TryParseDouble(text, d)) return false;
    // Checked before the cast, since converting a double beyond float's range is undefined. Tiny
    // values still pass: "1e-60" becomes 0.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool TryParseBool(std::string_view text, bool& out) {
    std::string_view t = TrimSpace(text);
    if (EqualsIgnoreCase(t, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace BrinUtils
