// Lenient readers of numbers and flags in outside text (tables, messages). Each returns
// false and leaves `out` alone when the text does not hold a value of that type.
#pragma once

#include <cstdint>
#include <string_view>

namespace BrinUtils {

// Decimal digits with an optional sign; white space around them is allowed.
bool TryParseInt32(std::string_view text, int32_t& out);
// Decimal notation with an optional sign and exponent ("-1.5e3", ".5", "7.");
// white space around it is allowed. Values beyond the type's range fail.
bool TryParseDouble(std::string_view text, double& out);
bool TryParseFloat(std::string_view text, float& out);
// The words true or false in any letter case, white space around them allowed.
bool TryParseBool(std::string_view text, bool& out);
// The text without white space (space, tab, line breaks) at either end.
std::string_view TrimSpace(std::string_view text);

}  // namespace BrinUtils
