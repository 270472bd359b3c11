/*
 * Builds a clip from mono samples, refusing a sample rate of zero or less because the length in
 * seconds is divided by it.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace icetag {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (sampleRate_ <= 0) throw std::invalid_argument("audio clip needs a positive sample rate");
}

double AudioClip::durationSeconds() const {
    return static_cast<double>(samples_.size()) / sampleRate_;
}

}  // namespace icetag
