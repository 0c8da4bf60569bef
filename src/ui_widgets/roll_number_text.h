// Number texts of the rolling counters. Single-precision values are written from their
// seven most significant digits, as the platform writes floats.
#pragma once

#include <string>

namespace roll_text {

// `decimals` decimals, a half in the last place rounded away from zero; with `grouped`,
// "," between groups of three integer digits. Reads the value from its 7 significant digits.
std::string FloatFixed(float value, int decimals, bool grouped = false);
// Short form: "MAX", then T, B, M from 10^12, 10^9, 10^6 and K from 1,000, each with two
// decimals; below 1,000 (and every negative value) the whole number, halves to even.
std::string FloatKmbt(float value);

}  // namespace roll_text
