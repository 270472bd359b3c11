#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace icetag {

// A sound held in memory: mono signed 16-bit PCM at a fixed sample rate, with the name the
// library knows it by.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return 1; }
    const std::vector<int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size(); }
    double durationSeconds() const;

  private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

}  // namespace icetag
