/*
 * Computes loudness over time for a gated note and for a percussive sound, both silent before zero
 * and from their end on.
 */
#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace icetag {

namespace {

// An attack or decay of zero is skipped, not divided by. With the defaults, t = 0.055 is halfway
// through the decay: 1 - 0.3 * 0.5 = 0.85.
float gateLevel(const Envelope& e, double t) {
    if (t < e.attack) return static_cast<float>(t / e.attack);
    t -= e.attack;
    if (t < e.decay) return static_cast<float>(1.0 - (1.0 - e.sustain) * (t / e.decay));
    return static_cast<float>(e.sustain);
}

}  // namespace

float Envelope::at(double t, double noteLength) const {
    if (t < 0.0) return 0.0f;
    if (t < noteLength) return gateLevel(*this, t);
    const double sinceRelease = t - noteLength;
    if (sinceRelease >= release) return 0.0f;
    // The release falls from the level reached at the note's end, even mid-attack.
    return gateLevel(*this, noteLength) * static_cast<float>(1.0 - sinceRelease / release);
}

float percussive(double t, double attack, double decay, double length) {
    if (t < 0.0 || t >= length) return 0.0f;
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = std::exp(-std::max(0.0, t - attack) / decay);
    const double fadeLength = std::min(0.01, length * 0.2);
    const double fade = std::min(1.0, (length - t) / fadeLength);
    return static_cast<float>(rise * fall * fade);
}

}  // namespace icetag
