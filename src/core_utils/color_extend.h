// Colours to and from eight-digit hexadecimal text ("FF8000FF", r g b a).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace BrinUtils {

class ColorExtend {
  public:
    // Each channel x 255 rounded half to even (clamped to 0…255), as "RRGGBBAA".
    static std::string ToHex(const reef::Color& color);
    // "RRGGBB[AA]": missing digits read as "F" (so "FF0000" is opaque red and "" is white);
    // digits after the eighth are ignored. Text that is not hexadecimal (a "#" included)
    // gives `color` back unchanged.
    static reef::Color FromHex(const reef::Color& color, std::string_view hex);
};

}  // namespace BrinUtils
