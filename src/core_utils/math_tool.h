// Small numeric mappings: ranges, snapping, wrapping, percentages and averages.
#pragma once

#include <cstdint>
#include <span>

namespace BrinUtils {

class MathTool {
  public:
    // x mapped linearly from [xMin, xMax] to [yMin, yMax], not clamped.
    static float Map(float x, float xMin, float xMax, float yMin, float yMax);
    // The float mapping of the same values, rounded half to even.
    static int32_t Map(int32_t x, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);
    // value + 1 above 0, else 1 / (|value| + 1): a scale factor that is 1 at 0.
    static float MapScaler(float value);
    // start + round((input - start) / gap) x gap, rounding half to even; input when gap is 0.
    static float SnapTo(float input, float gap, float start = 0);
    // The same, rounding down.
    static float SnapToFloor(float input, float gap, float start = 0);
    // The same, rounding up.
    static float SnapToCeil(float input, float gap, float start = 0);
    // value wrapped into [min, max); 0 when the range is empty.
    static int32_t Wrap(int32_t value, int32_t min, int32_t max);
    // (a - start) / b, 1 when a > b or start > b, 0 when a < start.
    static float Percent(float a, float b, float start = 0);
    // Mean of the values; 0 for none.
    static float Average(std::span<const float> arr);
    // Sum integer-divided by count; 0 for none.
    static int32_t Average(std::span<const int32_t> arr);
};

}  // namespace BrinUtils
