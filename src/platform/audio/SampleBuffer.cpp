/*
 * Sums float samples without limiting them, then scales the finished mix to 16-bit in `toClip`, so
 * layers may overshoot 1 while a clip is being built.
 */
#include "platform/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace icetag {

SampleBuffer::SampleBuffer(int sampleRate, std::size_t frames, Ends ends)
    : sampleRate_(sampleRate), ends_(ends), samples_(frames, 0.0f) {
    // `add` takes the index modulo the size when wrapping, which needs a size above zero.
    if (frames == 0) throw std::invalid_argument("sample buffer needs at least one frame");
}

void SampleBuffer::add(std::size_t index, float value) {
    if (index >= samples_.size()) {
        if (ends_ == Ends::Cut) return;
        // In a buffer of 100 frames, index 103 lands on 3 and 250 on 50.
        index %= samples_.size();
    }
    samples_[index] += value;
}

AudioClip SampleBuffer::toClip(std::string name, float peak) const {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // One gain for the whole clip keeps the balance between its parts. A loudest sample of 2 with
    // peak 0.5 gives 8191.75, so that sample becomes 16384 after rounding. Zero avoids dividing by
    // a silent buffer's peak.
    const float gain = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
    std::vector<int16_t> pcm(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const float scaled = std::clamp(samples_[i] * gain, -32767.0f, 32767.0f);
        pcm[i] = static_cast<int16_t>(std::lround(scaled));
    }
    return AudioClip(std::move(name), sampleRate_, std::move(pcm));
}

}  // namespace icetag
