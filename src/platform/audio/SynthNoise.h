#pragma once

#include <cstdint>

namespace icetag {

// White noise from a seeded xorshift generator, so every build of a clip is identical.
class SynthNoise {
  public:
    explicit SynthNoise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    // Uniform in [-1, 1].
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
    }

    // Uniform in [0, 1].
    float unit() { return 0.5f * (next() + 1.0f); }

  private:
    uint32_t state_;
};

}  // namespace icetag
