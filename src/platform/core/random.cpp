#include "platform/core/random.h"

#include <random>

namespace reef {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

void Random::SeedFromSystem() { Generator().seed(std::random_device{}()); }

double Random::Value() {
    // 53 random bits as a double in [0, 1), the same on every standard library.
    return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    return static_cast<float>(min + Value() * (static_cast<double>(max) - min));
}

}  // namespace reef
