/*
 * Stateless numeric helpers. The integer Map goes through the float one, and the snapping methods
 * count whole gaps from start, round that count and scale it back. Rounding to nearest follows the
 * half-to-even rule of number_text.
 */
#include "core_utils/math_tool.h"

#include <cmath>

#include "core_utils/number_text.h"

namespace BrinUtils {

float MathTool::Map(float x, float xMin, float xMax, float yMin, float yMax) {
    return (x - xMin) * (yMax - yMin) / (xMax - xMin) + yMin;
}

int32_t MathTool::Map(int32_t x, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    // The casts select the float overload; without them this would call itself. Map(5, 0, 10, 0,
    // 5) is 2.5 and rounds to 2.
    return RoundToInt32HalfEven(Map(static_cast<float>(x), static_cast<float>(xMin),
                                    static_cast<float>(xMax), static_cast<float>(yMin),
                                    static_cast<float>(yMax)));
}

float MathTool::MapScaler(float value) {
    return value > 0 ? value + 1 : 1 / (std::fabs(value) + 1);
}

float MathTool::SnapTo(float input, float gap, float start) {
    if (gap == 0) return input;
    // With gap 5, an input of 7.5 is 1.5 gaps and gives 10; 12.5 is 2.5 gaps and also gives 10.
    return start + static_cast<float>(RoundHalfEven((input - start) / gap)) * gap;
}

float MathTool::SnapToFloor(float input, float gap, float start) {
    if (gap == 0) return input;
    return start + std::floor((input - start) / gap) * gap;
}

float MathTool::SnapToCeil(float input, float gap, float start) {
    if (gap == 0) return input;
    return start + std::ceil((input - start) / gap) * gap;
}

int32_t MathTool::Wrap(int32_t value, int32_t min, int32_t max) {
    // 64-bit so that ranges spanning most of int32 cannot overflow.
    int64_t range = static_cast<int64_t>(max) - min;
    if (range <= 0) return 0;
    int64_t k = (static_cast<int64_t>(value) - min) % range;
    // % keeps the sign of the dividend, so k can be negative: -1 in [0, 10) gives k = -1 and
    // returns 9.
    return static_cast<int32_t>(k < 0 ? k + max : k + min);
}

float MathTool::Percent(float a, float b, float start) {
    if (a > b || start > b) return 1;
    if (a < start) return 0;
    return (a - start) / b;
}

float MathTool::Average(std::span<const float> arr) {
    if (arr.empty()) return 0;
    float sum = 0;
    for (float v : arr) sum += v;
    return sum / static_cast<float>(arr.size());
}

int32_t MathTool::Average(std::span<const int32_t> arr) {
    if (arr.empty()) return 0;
    int64_t sum = 0;
    for (int32_t v : arr) sum += v;
    // The count is cast to signed so that a negative sum is not converted to unsigned; the
    // division truncates toward zero.
    return static_cast<int32_t>(sum / static_cast<int64_t>(arr.size()));
}

}  // namespace BrinUtils
