#include "core_utils/string_tool.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "core_utils/number_text.h"

namespace BrinUtils {
namespace {

// Scientific form for huge values: "1.2E+015" written as "1.2E15". The exponent is always
// positive here; its sign and leading zeros are dropped, so 1E+100 stays "1.0E100".
std::string ShortExponent(double value) {
    std::string s = FormatExponent(value, 1);
    size_t e = s.find('E');
    size_t digits = e + 2;  // past "E+"
    while (digits + 1 < s.size() && s[digits] == '0') ++digits;
    return s.substr(0, e + 1) + s.substr(digits);
}

// The value rounded half to even, as a plain whole number ("0", "12", "-3").
std::string WholeNumber(double value) {
    if (!std::isfinite(value)) return FormatDouble(value);
    return fmt::format("{}", ClampToInt64(RoundHalfEven(value)));
}

struct Step {
    double limit;
    double divisor;
    const char* suffix;
};
// The K step starts at 9999 so four-digit figures stay exact and "10K" follows "9998".
constexpr Step kSteps[] = {{1e12, 1e12, "T"}, {1e9, 1e9, "B"}, {1e6, 1e6, "M"}, {9999, 1000, "K"}};
constexpr float kFloatSteps[] = {1e12f, 1e9f, 1e6f, 9999.0f};
constexpr float kFloatDivisors[] = {1e12f, 1e9f, 1e6f, 1000.0f};

std::string Kmbt(double value, std::string_view format) {
    double m = std::fabs(value);
    if (m >= std::numeric_limits<double>::max()) return "MAX";
    if (m >= 1e15) return ShortExponent(value);
    for (const Step& s : kSteps)
        if (m >= s.limit) return FormatNumber(value / s.divisor, format) + s.suffix;
    return WholeNumber(value);
}

// Single-precision short form on the signed value: negative values stay whole numbers.
std::string KmbtFloat(float value) {
    if (value >= std::numeric_limits<float>::max()) return "MAX";
    if (value >= 1e15f) return ShortExponent(value);
    for (int i = 0; i < 4; ++i)
        if (value >= kFloatSteps[i])
            return FormatFixed(value / kFloatDivisors[i], 2) + kSteps[i].suffix;
    return WholeNumber(value);
}

std::string TwoDigits(int64_t v) { return fmt::format("{:02}", v); }

}  // namespace

std::string StringTool::FormatKMBT(double _value, std::string_view format, bool showSymbol) {
    std::string text = Kmbt(_value, format);
    return showSymbol && _value > 0 ? "+" + text : text;
}

std::string StringTool::Format(float value, VALUE_TYPE type, bool showSymbol) {
    std::string text;
    switch (type) {
        case INTEGER:
            text = FormatFloat(static_cast<float>(RoundHalfEven(value)));
            break;
        case FIXED_2:
            text = FormatFixed(value, 2);
            break;
        case FIXED_1:
            text = FormatFixed(value, 1);
            break;
        case TIMER:
            text = ParseTimer(value, false);
            break;
        case TIMER_FULL:
            text = ParseTimer(value, true);
            break;
        case PERCENTAGE:
            text = FormatFloat(static_cast<float>(RoundHalfEven(value * 100.0f))) + "%";
            break;
        case KMBT_FIXED2:
            text = KmbtFloat(value);
            break;
        case THOUSAND_SEPARATOR:
            text = FormatGrouped(RoundToInt32HalfEven(value), 0);
            break;
        default:
            break;
    }
    return showSymbol && value >= 0 ? "+" + text : text;
}

std::string StringTool::ParseTimer(float timer, bool isFullTimer) {
    // A negative or non-number time has no clock text; it reads as zero.
    // Far beyond any real timer, but keeps the minute arithmetic in range.
    double t = std::isnan(timer) || timer < 0 ? 0.0 : std::fmin(timer, 1e15);
    int64_t hours = ClampToInt64(std::floor(t / 3600));
    int64_t minutes = ClampToInt64(std::floor(std::fmod(t, 3600) / 60));
    int64_t seconds = ClampToInt64(std::floor(std::fmod(t, 60)));
    if (isFullTimer) return fmt::format("{}:{}:{}", hours, TwoDigits(minutes), TwoDigits(seconds));
    return fmt::format("{}:{}", TwoDigits(hours * 60 + minutes), TwoDigits(seconds));
}

std::string StringTool::GetRankStringSuffix(int32_t rank) {
    if (rank <= 1) return "st";
    if (rank == 2) return "nd";
    if (rank == 3) return "rd";
    return "th";
}

}  // namespace BrinUtils
