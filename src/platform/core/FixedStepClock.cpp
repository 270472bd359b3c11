#include "platform/core/FixedStepClock.h"

#include <cmath>

namespace icetag {

int FixedStepClock::stepsFor(double seconds) {
    if (!(seconds > 0)) return 0;
    owed_ += seconds * kStepsPerSecond;
    // A frame of 1/30 s is two whole steps, however the sum rounds.
    constexpr double kRounding = 1e-6;
    double whole = std::floor(owed_ + kRounding);
    owed_ = std::fmax(owed_ - whole, 0.0);
    if (whole > kMaxStepsPerFrame) {
        dropped_ += (whole - kMaxStepsPerFrame) * kStepSeconds;
        whole = kMaxStepsPerFrame;
    }
    return static_cast<int>(whole);
}

}  // namespace icetag
