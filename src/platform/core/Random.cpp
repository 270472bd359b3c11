#include "platform/core/Random.h"

#include <algorithm>

namespace icetag {

namespace {
// A draw from [0, count) by multiply-and-reject on the 64-bit generator. The standard
// distributions differ between C++ libraries, and the desktop and browser builds must draw
// the same numbers; this is the method the desktop's library has always used.
uint64_t Below(std::mt19937_64& gen, uint64_t count) {
    unsigned __int128 product = static_cast<unsigned __int128>(gen()) * count;
    auto low = static_cast<uint64_t>(product);
    if (low < count) {
        const uint64_t threshold = -count % count;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(gen()) * count;
            low = static_cast<uint64_t>(product);
        }
    }
    return static_cast<uint64_t>(product >> 64);
}
}  // namespace

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) return int(min + int64_t(Below(gen_, uint64_t(int64_t(max) - min))));
    return int(int64_t(max) + 1 + int64_t(Below(gen_, uint64_t(int64_t(min) - max))));
}

float Random::Range(float min, float max) {
    // A lattice of 2^24 + 1 points makes both ends as likely as any other.
    constexpr uint32_t kSteps = 1u << 24;
    float f = float(Below(gen_, uint64_t(kSteps) + 1)) / float(kSteps);
    if (f >= 1.f) return max;
    return min + (max - min) * f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

}  // namespace icetag
