// The game's one source of random numbers. Every random choice draws from the shared
// generator of MyRandom::Instance(); SetSeed makes a run repeatable.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "core_utils/singleton.h"
#include "platform/core/math.h"

namespace BrinUtils {

// A seeded pseudo-random generator: uniform integers in [min, max), doubles in [0, 1).
class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed) : engine_(seed) {}
    // Uniform in [min, max); min when the range is empty.
    int32_t Next(int32_t min, int32_t max);
    // Uniform in [0, 1).
    double NextDouble();

  private:
    std::mt19937_64 engine_;
};

class MyRandom : public Singleton<MyRandom> {
  public:
    // Seeded from the clock.
    MyRandom();

    // Replaces the generator with one seeded by `speed`.
    static void SetSeed(int32_t speed);
    // Replaces the generator with one seeded from the clock.
    static void ResetSeed();
    // Uniform integer in [min, max); min when min >= max.
    static int32_t Range(int32_t min, int32_t max);
    // min + u x (max - min), u uniform in [0, 1).
    static float Range(float min, float max);
    // True when a float Range(0, 1) is above 0.5.
    static bool Bool();
    // Index drawn by weight among the first limitCount weights (all when 0); -1 when none
    // can be drawn (no weights, or all zero).
    static int32_t WeightIndex(std::span<const int32_t> weights, int32_t limitCount = 0);

    // A random element; the only element without drawing; T{} for an empty list.
    template <class T>
    static T List(const std::vector<T>& list) {
        return Array(std::span<const T>(list));
    }
    // The same for arrays.
    template <class T>
    static T Array(std::span<const T> array) {
        if (array.empty()) return T{};
        if (array.size() == 1) return array[0];
        return array[Range(0, static_cast<int32_t>(array.size()))];
    }
    // An element drawn by weight; the last element when the draw falls outside the list.
    template <class T>
    static T ListWeight(const std::vector<T>& list, std::span<const int32_t> weights) {
        if (list.empty()) return T{};
        if (list.size() == 1) return list[0];
        int32_t i = WeightIndex(weights, static_cast<int32_t>(list.size()));
        if (i < 0 || i >= static_cast<int32_t>(list.size())) return list.back();
        return list[i];
    }
    // `count` distinct elements in draw order; lists of fewer than 2 come back whole.
    template <class T>
    static std::vector<T> ListMult(const std::vector<T>& list, int32_t count = 1) {
        std::vector<T> rest = list;
        if (rest.size() < 2) return rest;
        count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(rest.size()));
        std::vector<T> result;
        result.reserve(count);
        for (int32_t k = 0; k < count; ++k) {
            int32_t i = Range(0, static_cast<int32_t>(rest.size()));
            result.push_back(std::move(rest[i]));
            rest.erase(rest.begin() + i);
        }
        return result;
    }
    // `count` distinct elements chosen by weight. When every remaining weight is 0 the
    // draw takes the last remaining element.
    template <class T>
    static std::vector<T> ListMultWeight(const std::vector<T>& list,
                                         std::span<const int32_t> weights, int32_t count = 1) {
        std::vector<T> rest = list;
        if (rest.size() < 2) return rest;
        std::vector<int32_t> w(weights.begin(), weights.end());
        count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(rest.size()));
        std::vector<T> result;
        result.reserve(count);
        for (int32_t k = 0; k < count && !rest.empty(); ++k) {
            int32_t i = WeightIndex(w, static_cast<int32_t>(rest.size()));
            int32_t last = std::min<int32_t>(static_cast<int32_t>(w.size()),
                                             static_cast<int32_t>(rest.size())) -
                           1;
            if (i < 0 || i >= last) i = std::max(last, 0);
            result.push_back(std::move(rest[i]));
            rest.erase(rest.begin() + i);
            if (i < static_cast<int32_t>(w.size())) w.erase(w.begin() + i);
        }
        return result;
    }
    // Shuffles in place, every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& myList) {
        const int32_t n = static_cast<int32_t>(myList.size());
        for (int32_t i = 0; i < n; ++i) {
            int32_t j = Range(i, n);
            if (j != i) std::swap(myList[i], myList[j]);
        }
    }
    // `piece` random integers adding up to `sum`: the remainder first, then the drawn parts.
    static std::vector<int32_t> SplitInt(int32_t sum, int32_t piece = 2);
    // `piece` random floats adding up to `sum`.
    static std::vector<float> SplitFloat(float sum, int32_t piece = 2);
    // A random point on the ring between the radii (Circle2D(r) is Circle2D(0, r)).
    static reef::Vec2 Circle2D(float radius);
    static reef::Vec2 Circle2D(float rMin, float rMax);
    // A ring point in the x-z plane when direction is exactly up or down, else in x-y.
    static reef::Vec3 Circle3D(float rMin, float rMax, reef::Vec3 direction = {0, 0, 0});

    // Reseeds this generator with 1000 and logs ten draws of Range(1, 100).
    void Test();

    // The generator of this instance.
    RandomGenerator random;
};

}  // namespace BrinUtils
