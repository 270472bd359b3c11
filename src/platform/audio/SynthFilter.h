#pragma once

namespace icetag {

// A state-variable filter (trapezoidal form): stable while its cutoff moves every sample,
// which the whooshes and crackles need. One call gives low, band and high pass together.
class SynthFilter {
  public:
    struct Output {
        float low;
        float band;
        float high;
    };

    SynthFilter(double sampleRate, double resonance = 0.7);

    Output process(float input, double cutoffHz);
    float lowPass(float input, double cutoffHz) { return process(input, cutoffHz).low; }
    float bandPass(float input, double cutoffHz) { return process(input, cutoffHz).band; }
    float highPass(float input, double cutoffHz) { return process(input, cutoffHz).high; }

  private:
    double sampleRate_;
    double damping_;
    double cutoff_ = -1.0;
    double g_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace icetag
