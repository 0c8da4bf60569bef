#include "ui_widgets/roll_number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core_utils/number_text.h"

namespace roll_text {
namespace {

// Adds one unit in the last place of a run of decimal digits; returns the new length.
int Increment(char* digits, int len) {
    for (int i = len; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return len;
        }
        digits[i] = '0';
    }
    for (int i = len; i > 0; --i) digits[i] = digits[i - 1];
    digits[0] = '1';
    return len + 1;
}

}  // namespace

std::string FloatFixed(float value, int decimals, bool grouped) {
    if (!std::isfinite(value)) return BrinUtils::FormatFixed(value, decimals);
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    // The 7 significant digits and the exponent of the first one.
    char sci[32];
    std::snprintf(sci, sizeof sci, "%.6e", std::fabs(value));
    char sig[7];
    int n = 0;
    for (const char* p = sci; *p && *p != 'e'; ++p)
        if (*p != '.') sig[n++] = *p;
    const int exponent = value == 0 ? 0 : std::atoi(std::strchr(sci, 'e') + 1);

    // m: the value times 10^decimals as a run of digits, rounded at the last kept one.
    char m[80];
    int keep = exponent + 1 + decimals;  // significant digits that stay
    int len = 0;
    if (keep >= 7) {
        for (int i = 0; i < 7; ++i) m[len++] = sig[i];
        for (int i = 7; i < keep && len < 60; ++i) m[len++] = '0';
    } else if (keep >= 0) {
        for (int i = 0; i < keep; ++i) m[len++] = sig[i];
        if (sig[keep] >= '5') len = len == 0 ? (m[0] = '1', 1) : Increment(m, len);
    }
    bool zero = true;
    for (int i = 0; i < len; ++i) zero &= m[i] == '0';
    // At least one integer digit.
    if (len < decimals + 1) {
        int pad = decimals + 1 - len;
        for (int i = len; i-- > 0;) m[i + pad] = m[i];
        for (int i = 0; i < pad; ++i) m[i] = '0';
        len += pad;
    }
    const int intLen = len - decimals;
    std::string out;
    out.reserve(len + len / 3 + 3);
    if (value < 0 && !zero) out.push_back('-');
    for (int i = 0; i < intLen; ++i) {
        if (grouped && i > 0 && (intLen - i) % 3 == 0) out.push_back(',');
        out.push_back(m[i]);
    }
    if (decimals > 0) {
        out.push_back('.');
        out.append(m + intLen, decimals);
    }
    return out;
}

std::string FloatKmbt(float value) {
    struct Step {
        float limit;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {{1e12f, "T"}, {1e9f, "B"}, {1e6f, "M"}, {1e3f, "K"}};
    if (value >= std::numeric_limits<float>::max()) return "MAX";
    for (const Step& s : kSteps)
        if (value >= s.limit) return FloatFixed(value / s.limit, 2) + s.suffix;
    return FloatFixed(static_cast<float>(BrinUtils::RoundHalfEven(value)), 0);
}

}  // namespace roll_text
