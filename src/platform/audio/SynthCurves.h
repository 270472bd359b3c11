#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace icetag::synth {

inline std::size_t framesFor(double seconds, int rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Exponential glide from `from` to `to` Hz over `duration`, then held.
inline double glide(double t, double from, double to, double duration) {
    const double k = std::clamp(t / duration, 0.0, 1.0);
    return from * std::pow(to / from, k);
}

inline double sine(double hz, double t) { return std::sin(2.0 * std::numbers::pi * hz * t); }

}  // namespace icetag::synth
