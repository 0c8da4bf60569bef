/*
 * Turns doubles into display text and rounds them to whole numbers. The fixed, grouped, exponent
 * and general forms print the magnitude with spare digits, round that decimal string half away
 * from zero, and then place the sign and point. FormatNumber reads a format string and picks among
 * them, falling back to FormatDouble, which writes the shortest text that reads back to the same
 * value. The whole-number rounding is separate and sends ties to the even neighbour.
 */
#include "core_utils/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace BrinUtils {
namespace {

// Extra digits asked of printf beyond the ones kept: a double that is not an exact tie
// differs from one within far fewer digits, so rounding these digits decides exactly.
constexpr int kGuardDigits = 25;

std::string NonFinite(double v) {
    // NaN must be tested first: its comparison with 0 is false and would yield "Infinity".
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Adds one unit in the last place of a string of decimal digits; true when it grew.
bool IncrementDigits(std::string& digits) {
    // Carries from the right: "199" becomes "200" with the length unchanged, while "999" becomes
    // "1000" and reports growth.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

bool AllZero(const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// `count` significant digits of |v| (v finite), rounded half away from zero, and the
// decimal exponent of the first one.
void SignificantDigits(double v, int count, std::string& digits, int& exponent) {
    // Callers ask for at most 100 digits, so with the guard digits, point and exponent the text
    // fits.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1 + kGuardDigits, std::fabs(v));
    std::string all;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') all.push_back(*p);
    exponent = std::atoi(p + 1);
    digits.assign(all, 0, count);
    // The first digit not kept decides. For 9.996 at 3 digits, "999" followed by 6 grows to
    // "1000"; dropping the last zero and raising the exponent gives "100" with exponent 1, that is
    // 10.0.
    if (all[count] >= '5' && IncrementDigits(digits)) {
        digits.pop_back();
        ++exponent;
    }
    if (AllZero(digits)) exponent = 0;
}

std::string TrimTrailingZeros(std::string s) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

std::string ExponentText(int exponent, int minDigits) {
    std::string e = std::to_string(std::abs(exponent));
    // Pads but never cuts: 5 with three digits gives "+005", and 300 with two gives "+300".
    if (static_cast<int>(e.size()) < minDigits) e.insert(0, minDigits - e.size(), '0');
    return (exponent < 0 ? "-" : "+") + e;
}

}  // namespace

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double r = std::floor(value);
    double diff = value - r;
    // A tie moves up only from an odd floor: 2.5 stays at 2, while -2.5 has floor -3 and moves to
    // -2. The test is against nonzero because fmod of a negative odd number is -1.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    return r == 0 ? 0.0 : r;  // no negative zero
}

int32_t RoundToInt32HalfEven(double value) {
    if (std::isnan(value)) return 0;
    double r = RoundHalfEven(value);
    // Limits are checked on the rounded value before the cast, because casting an out-of-range
    // double is undefined.
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int64_t ClampToInt64(double value) {
    if (std::isnan(value)) return 0;
    // This literal is stored as 2^63, the first double too large for int64, so >= is needed to
    // keep it from the cast.
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 99);
    // Room for the 309 integer digits of the largest double, the point and up to 124 decimals.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals + kGuardDigits, std::fabs(value));
    std::string_view text(buf);
    size_t dot = text.find('.');
    std::string digits(text.substr(0, dot));
    const size_t intLen = digits.size();
    // Integer and decimal digits are joined without the point so that a carry can run across it.
    digits.append(text.substr(dot + 1, decimals));
    if (text[dot + 1 + decimals] >= '5') IncrementDigits(digits);
    // Counts a digit gained by the carry: 9.996 at 2 decimals turns "999" into "1000", giving 2
    // integer digits and "10.00".
    const size_t intDigits = intLen + (digits.size() - intLen - decimals);
    std::string out;
    // The sign is decided after rounding, so -0.001 at 2 decimals reads "0.00".
    if (value < 0 && !AllZero(digits)) out.push_back('-');
    out.append(digits, 0, intDigits);
    if (decimals > 0) {
        out.push_back('.');
        out.append(digits, intDigits, std::string::npos);
    }
    return out;
}

std::string FormatGrouped(double value, int decimals) {
    std::string fixed = FormatFixed(value, decimals);
    if (!std::isfinite(value)) return fixed;
    size_t begin = fixed[0] == '-' ? 1 : 0;
    size_t end = fixed.find('.');
    if (end == std::string::npos) end = fixed.size();
    // Works leftward from the point, so insertions do not shift positions still to come: "1234567"
    // becomes "1234,567", then "1,234,567". begin keeps a comma from following the minus sign.
    for (size_t i = end; i > begin + 3;) {
        i -= 3;
        fixed.insert(i, 1, ',');
    }
    return fixed;
}

std::string FormatExponent(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 99);
    std::string digits;
    int exponent = 0;
    // One digit more than the decimals, for the one before the point: 1234.5 with 1 decimal keeps
    // "12" and gives "1.2E+003".
    SignificantDigits(value, decimals + 1, digits, exponent);
    std::string out;
    if (value < 0 && !AllZero(digits)) out.push_back('-');
    out.push_back(digits[0]);
    if (decimals > 0) {
        out.push_back('.');
        out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += ExponentText(exponent, 3);
    return out;
}

std::string FormatGeneral(double value, int digitsWanted) {
    if (!std::isfinite(value)) return NonFinite(value);
    const int count = std::clamp(digitsWanted, 1, 99);
    std::string digits;
    int exponent = 0;
    SignificantDigits(value, count, digits, exponent);
    if (AllZero(digits)) return "0";
    std::string out = value < 0 ? "-" : "";
    // Uses the exponent after rounding: 9999999.6 at 7 digits rounds up to exponent 7 and is
    // written "1E+07".
    if (exponent < -4 || exponent >= count) {
        std::string rest = TrimTrailingZeros(digits.substr(1));
        out.push_back(digits[0]);
        if (!rest.empty()) out += "." + rest;
        out += "E" + ExponentText(exponent, 2);
    } else if (exponent >= 0) {
        out.append(digits, 0, exponent + 1);
        std::string rest = TrimTrailingZeros(digits.substr(exponent + 1));
        if (!rest.empty()) out += "." + rest;
    } else {
        // An exponent of -3 needs two zeros after the point: 0.00125 has digits "125" once trimmed
        // and gives "0.00125".
        out += "0." + std::string(-exponent - 1, '0') + TrimTrailingZeros(digits);
    }
    return out;
}

std::string FormatFloat(float value) { return FormatGeneral(value, 7); }

std::string FormatDouble(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::string FormatNumber(double value, std::string_view format) {
    if (format.empty()) return FormatDouble(value);
    char kind = static_cast<char>(format[0] & ~0x20);  // upper case
    // -1 stands for no precision given, which lets the cases below tell "F" (2 decimals) from
    // "F0".
    int precision = -1;
    if (format.size() > 1) {
        auto res = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        // The whole rest must be a number, so "F2x" falls back to the default text.
        if (res.ec != std::errc() || res.ptr != format.data() + format.size() || precision > 99)
            return FormatDouble(value);
    }
    switch (kind) {
        case 'F':
            return FormatFixed(value, precision < 0 ? 2 : precision);
        case 'N':
            return FormatGrouped(value, precision < 0 ? 2 : precision);
        case 'E':
            return FormatExponent(value, precision < 0 ? 6 : precision);
        case 'G':
            return precision <= 0 ? FormatDouble(value) : FormatGeneral(value, precision);
        default:
            return FormatDouble(value);
    }
}

}  // namespace BrinUtils
