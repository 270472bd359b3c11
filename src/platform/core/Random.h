#pragma once

#include <cstdint>
#include <random>

namespace icetag {

// The game's one random source; seeded from the command line for deterministic runs.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }

    // Integer in [min, max); equal bounds give min; reversed bounds give (max, min].
    int Range(int min, int max);
    // Float in [min, max], both ends reachable.
    float Range(float min, float max);
    float value() { return Range(0.f, 1.f); }

  private:
    std::mt19937_64 gen_;
};

// Linear interpolation with the factor clamped to [0, 1].
float Lerp(float a, float b, float t);

}  // namespace icetag
