/*
 * Produces one waveform sample per call from a phase measured in cycles, so 0.25 is a quarter of
 * the way through a period. `next` shapes the current phase first and advances it afterwards,
 * which makes the first sample use the start phase. Changing the frequency between calls alters
 * only the step, so the wave stays continuous in phase.
 */
#include "platform/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace icetag {

namespace {

// Smooths the step of a discontinuous waveform over one sample either side of it.
double polyBlep(double t, double dt) {
    // Just after the step, `t` becomes 0..1 and the correction runs from -1 up to 0; the branch
    // below mirrors it just before the step, from 0 up to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double sampleRate, double pulseWidth, double startPhase)
    : waveform_(waveform), sampleRate_(sampleRate), pulseWidth_(pulseWidth), phase_(startPhase) {}

float Oscillator::next(double frequency) {
    const double dt = frequency / sampleRate_;
    const double t = phase_;
    double value = 0.0;
    switch (waveform_) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Waveform::Triangle:
            value = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t;
            break;
        case Waveform::Saw:
            // At t = 0 the raw saw is -1 and the correction is -1, giving 0, the middle of the
            // jump.
            value = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Waveform::Square: {
            value = t < pulseWidth_ ? 1.0 : -1.0;
            value += polyBlep(t, dt);
            // Phase measured from the falling edge, wrapped to stay in 0..1. With width 0.3, t =
            // 0.1 gives -0.2, then 0.8.
            double falling = t - pulseWidth_;
            if (falling < 0.0) falling += 1.0;
            value -= polyBlep(falling, dt);
            break;
        }
    }
    phase_ += dt;
    // `floor` removes whole cycles however many there are, so 1.25 becomes 0.25.
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
}

}  // namespace icetag
