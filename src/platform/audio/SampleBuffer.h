#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace icetag {

// A float mixing buffer for building one clip. A looping buffer wraps whatever rings past
// its end back onto its start, so a tune's last note flows into its first without a seam.
class SampleBuffer {
  public:
    enum class Ends { Cut, Wrap };

    SampleBuffer(int sampleRate, std::size_t frames, Ends ends = Ends::Cut);

    int sampleRate() const { return sampleRate_; }
    std::size_t size() const { return samples_.size(); }
    float at(std::size_t index) const { return samples_[index]; }
    double secondsToFrames(double seconds) const { return seconds * sampleRate_; }

    // Mixes `value` in at `index` (frames from the start, may pass the end).
    void add(std::size_t index, float value);

    // Scales the peak to `peak` (0..1 of full scale) and quantises to 16-bit. A silent
    // buffer stays silent.
    AudioClip toClip(std::string name, float peak) const;

  private:
    int sampleRate_;
    Ends ends_;
    std::vector<float> samples_;
};

}  // namespace icetag
