/*
 * Converts colours to hex text and back, one byte a channel in the order red, green, blue, alpha.
 */
#include "core_utils/color_extend.h"

#include <fmt/format.h>

#include <algorithm>

#include "core_utils/number_text.h"

namespace BrinUtils {
namespace {

// 0.2 becomes 51, written as 33; 1.5 would overshoot and is clamped to 255.
int Channel(float v) { return std::clamp(RoundToInt32HalfEven(v * 255.0f), 0, 255); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ColorExtend::ToHex(const reef::Color& c) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", Channel(c.r), Channel(c.g), Channel(c.b),
                       Channel(c.a));
}

reef::Color ColorExtend::FromHex(const reef::Color& color, std::string_view hex) {
    char digits[8];
    // Missing digits read as F, so FF0000 is opaque red; characters past the eighth are ignored.
    for (size_t i = 0; i < 8; ++i) digits[i] = i < hex.size() ? hex[i] : 'F';
    float channel[4];
    for (int i = 0; i < 4; ++i) {
        int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
        // One bad digit, such as a leading #, rejects the whole text and returns the caller's
        // colour unchanged.
        if (hi < 0 || lo < 0) return color;
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace BrinUtils
