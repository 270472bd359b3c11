#pragma once

namespace icetag {

// Attack, decay, sustain, release, in seconds (sustain is a level). The gate is held for the
// note's length; the release follows it, so a note sounds for length + release.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    float at(double t, double noteLength) const;
    double tail(double noteLength) const { return noteLength + release; }
};

// A percussive shape: linear rise over `attack`, then exponential fall with time constant
// `decay`. Reaches exact silence at `length` by a short linear fade, so nothing clicks.
float percussive(double t, double attack, double decay, double length);

}  // namespace icetag
