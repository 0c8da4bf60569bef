// Number texts shared by the kit: rounding rules and the standard display formats
// ("F2", "N0", "E1", "G7" ...). All texts use "." as decimal point and "," between groups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace BrinUtils {

// Nearest whole number, a tie going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);
// RoundHalfEven as an int32; NaN gives 0 and values beyond the range saturate.
int32_t RoundToInt32HalfEven(double value);
// Saturating conversion of a whole double to int64 (NaN gives 0).
int64_t ClampToInt64(double value);

// Fixed point with `decimals` decimals ("F<n>"), a half in the last place away from zero.
std::string FormatFixed(double value, int decimals);
// Fixed point with "," between groups of three integer digits ("N<n>").
std::string FormatGrouped(double value, int decimals);
// Scientific form "d.ddE+ddd" ("E<n>"): `decimals` decimals, at least three exponent digits.
std::string FormatExponent(double value, int decimals);
// General form ("G<n>"): up to `digits` significant digits, trailing zeros dropped,
// scientific ("1.234568E+07") when the exponent is below -4 or at least `digits`.
std::string FormatGeneral(double value, int digits);
// The default text of a single-precision float: the general form with 7 digits.
std::string FormatFloat(float value);
// The default text of a double: the shortest text that reads back to the same value.
std::string FormatDouble(double value);
// A standard numeric format string applied to a double: F, N, E or G (either case) with
// an optional precision ("F0", "n2", "E1"). Anything else gives the general form.
std::string FormatNumber(double value, std::string_view format);

}  // namespace BrinUtils
