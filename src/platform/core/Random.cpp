#include "platform/core/Random.h"

#include <algorithm>

namespace icetag {

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        std::uniform_int_distribution<int64_t> d(min, int64_t(max) - 1);
        return int(d(gen_));
    }
    std::uniform_int_distribution<int64_t> d(int64_t(max) + 1, min);
    return int(d(gen_));
}

float Random::Range(float min, float max) {
    // A lattice of 2^24 + 1 points makes both ends as likely as any other.
    constexpr uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, kSteps);
    float f = float(d(gen_)) / float(kSteps);
    if (f >= 1.f) return max;
    return min + (max - min) * f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

}  // namespace icetag
