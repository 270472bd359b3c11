/*
 * Runs a two-state filter one sample per call, carrying `ic1_` and `ic2_` between calls, so each
 * signal needs its own filter object and one call per sample.
 */
#include "platform/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icetag {

SynthFilter::SynthFilter(double sampleRate, double resonance)
    : sampleRate_(sampleRate), damping_(1.0 / std::max(0.1, resonance)) {}

SynthFilter::Output SynthFilter::process(float input, double cutoffHz) {
    // The tangent is costly, so it is recomputed only when the cutoff changes. The initial -1
    // makes the first ordinary cutoff count as a change.
    if (cutoffHz != cutoff_) {
        cutoff_ = cutoffHz;
        // Keeps the tangent's argument below a quarter turn, where it would blow up. At 44100 Hz
        // the ceiling is 19845 Hz.
        const double fc = std::clamp(cutoffHz, 10.0, sampleRate_ * 0.45);
        g_ = std::tan(std::numbers::pi * fc / sampleRate_);
    }
    const double g = g_;
    const double a1 = 1.0 / (1.0 + g * (g + damping_));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1),
            static_cast<float>(input - damping_ * v1 - v2)};
}

}  // namespace icetag
