/*
 * Draws random values from one 64-bit Mersenne Twister held by the shared MyRandom instance. The
 * static methods reach it through the two Range overloads, and the weighted pick, splits and ring
 * points are built on those. Because they share one sequence, adding or reordering draws changes
 * the later results of a seeded run.
 */
#include "core_utils/my_random.h"

#include <chrono>
#include <cmath>

#include "platform/core/log.h"

namespace BrinUtils {
namespace {

uint64_t ClockSeed() {
    return static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

int32_t RandomGenerator::Next(int32_t min, int32_t max) {
    // An empty range returns before the engine is touched, so it does not advance the sequence.
    if (min >= max) return min;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejects the top sliver of the 64-bit range so that every value is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    // limit is a multiple of range, which keeps the remainder unbiased. For range 10 the top six
    // 64-bit values are redrawn.
    uint64_t r;
    do r = engine_();
    while (r >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(r % range));
}

double RandomGenerator::NextDouble() {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the
    // largest result stays below 1.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

MyRandom::MyRandom() : random(ClockSeed()) {}

void MyRandom::SetSeed(int32_t speed) {
    // Going through uint32_t stops sign extension: -1 seeds with 4294967295.
    Instance()->random = RandomGenerator(static_cast<uint64_t>(static_cast<uint32_t>(speed)));
}

void MyRandom::ResetSeed() { Instance()->random = RandomGenerator(ClockSeed()); }

int32_t MyRandom::Range(int32_t min, int32_t max) {
    if (min > max) reef::Log::Error("MyRandom.Range: min {0} is above max {1}", min, max);
    return Instance()->random.Next(min, max);
}

float MyRandom::Range(float min, float max) {
    double u = Instance()->random.NextDouble();
    // The difference is taken in double so wide ranges do not overflow float. Narrowing the result
    // can round it up to max itself.
    return static_cast<float>(min + u * (static_cast<double>(max) - min));
}

bool MyRandom::Bool() { return Range(0.0f, 1.0f) > 0.5f; }

int32_t MyRandom::WeightIndex(std::span<const int32_t> weights, int32_t limitCount) {
    size_t n = weights.size();
    if (limitCount > 0) n = std::min(n, static_cast<size_t>(limitCount));
    if (n == 0) {
        Range(1, 1);  // keeps the draw count the same as a real draw
        return -1;
    }
    int64_t sum = 0;
    // Negative weights count as 0. Weights {2, 0, 3} sum to 5: a draw of 1 or 2 picks index 0, and
    // 3 to 5 picks index 2.
    for (size_t i = 0; i < n; ++i) sum += std::max(weights[i], 0);
    // Range works on int32: huge weight sums are drawn in the clamped range.
    int32_t a = Range(1, static_cast<int32_t>(std::min<int64_t>(sum + 1, INT32_MAX)));
    int64_t running = 0;
    for (size_t i = 0; i < n; ++i) {
        running += std::max(weights[i], 0);
        if (running >= a && weights[i] > 0) return static_cast<int32_t>(i);
    }
    return -1;
}

std::vector<int32_t> MyRandom::SplitInt(int32_t sum, int32_t piece) {
    std::vector<int32_t> parts;
    int32_t r = sum;
    for (int32_t k = 0; k < piece - 1; ++k) {
        double u = Range(0.0f, 1.0f);
        // Each drawn part is at most half of what is left. For 10 in 3 pieces with u = 0.5 twice,
        // the parts are 3, then 2, and the result is {5, 2, 3}.
        int32_t b = static_cast<int32_t>(std::ceil(u * (r / 2)));
        parts.insert(parts.begin(), b);
        r -= b;
    }
    parts.insert(parts.begin(), r);
    return parts;
}

std::vector<float> MyRandom::SplitFloat(float sum, int32_t piece) {
    if (piece <= 1) return {sum};
    std::vector<float> parts;
    float total = 0;
    for (int32_t k = 0; k < piece; ++k) {
        float u = Range(0.0f, 1.0f);
        parts.insert(parts.begin(), u);
        total += u;
    }
    // Every draw 0 (vanishingly rare): equal parts instead of a division by zero.
    for (float& p : parts) p = total > 0 ? p * sum / total : sum / static_cast<float>(piece);
    return parts;
}

reef::Vec2 MyRandom::Circle2D(float radius) { return Circle2D(0, radius); }

reef::Vec2 MyRandom::Circle2D(float rMin, float rMax) {
    // The radius is drawn before the angle, and uniformly rather than by area, so points lie
    // denser near the inner radius.
    float r = Range(rMin, rMax);
    float theta = Range(0.0f, 6.2831855f);
    return {r * std::cos(theta), r * std::sin(theta)};
}

reef::Vec3 MyRandom::Circle3D(float rMin, float rMax, reef::Vec3 direction) {
    reef::Vec2 p = Circle2D(rMin, rMax);
    if (direction == reef::Vec3(0, 1, 0) || direction == reef::Vec3(0, -1, 0)) return {p.x, 0, p.y};
    return {p.x, p.y, 0};
}

void MyRandom::Test() {
    // This replaces the object's own generator, so later draws from the same object continue the
    // sequence of seed 1000.
    random = RandomGenerator(1000);
    std::string line;
    for (int i = 0; i < 10; ++i) line += std::to_string(random.Next(1, 100)) + ",";
    reef::Log::Info("{}", line);
}

}  // namespace BrinUtils
