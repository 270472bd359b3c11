#include "platform/core/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace icetag {

namespace {
// A frame of 1/30 s is two whole steps, however its sum rounds.
constexpr double kRounding = 1e-6;
}  // namespace

FixedStepClock::FixedStepClock(int framesPerSecond)
    : maxSteps_(static_cast<int>(
                    std::ceil(double{kStepsPerSecond} / std::max(framesPerSecond, 1) - kRounding)) +
                kMaxCatchUpSteps) {}

int FixedStepClock::stepsFor(double seconds) {
    if (!(seconds > 0)) return 0;
    owed_ += std::min(seconds, 86400.0) * kStepsPerSecond;
    double whole = std::floor(owed_ + kRounding);
    owed_ = std::max(owed_ - whole, 0.0);
    if (whole > maxSteps_) {
        dropped_ += (whole - maxSteps_) * kStepSeconds;
        whole = maxSteps_;
    }
    return static_cast<int>(whole);
}

}  // namespace icetag
