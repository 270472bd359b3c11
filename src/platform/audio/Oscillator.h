#pragma once

namespace icetag {

enum class Waveform { Sine, Square, Triangle, Saw };

// A phase-accumulating oscillator whose frequency may change every sample (sweeps, vibrato).
// Square and saw are band-limited with PolyBLEP so high notes do not fizz.
class Oscillator {
  public:
    Oscillator(Waveform waveform, double sampleRate, double pulseWidth = 0.5,
               double startPhase = 0.0);

    // The next sample in [-1, 1] at `frequency` Hz.
    float next(double frequency);

  private:
    Waveform waveform_;
    double sampleRate_;
    double pulseWidth_;
    double phase_;
};

}  // namespace icetag
