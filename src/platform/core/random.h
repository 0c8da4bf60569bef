// The engine's random source: one process-wide generator that `--seed` reseeds, so every
// draw made through it repeats from run to run. Seeded from the system's entropy until
// then. Main thread only.
#pragma once

#include <cstdint>

namespace reef {

class Random {
  public:
    // Restarts the sequence from `seed`.
    static void Seed(uint64_t seed);
    // Restarts it from the system's entropy.
    static void SeedFromSystem();
    // Uniform in [0, 1).
    static double Value();
    // Uniform in [min, max] (min when the range is empty).
    static float Range(float min, float max);
};

}  // namespace reef
