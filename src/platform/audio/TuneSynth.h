#pragma once

#include "platform/audio/AudioClip.h"

namespace icetag {

// The looping background tunes. Each is a whole number of bars and loops without a seam.
class TuneSynth {
  public:
    // `lengthsOnly`: the clips keep their lengths but stay silent (for a device nobody hears).
    explicit TuneSynth(int sampleRate, bool lengthsOnly = false)
        : rate_(sampleRate), lengthsOnly_(lengthsOnly) {}

    AudioClip menu() const;
    AudioClip stageSelect() const;
    AudioClip gameplayBeat() const;
    AudioClip gameplayLead() const;
    AudioClip victory() const;
    AudioClip defeat() const;

    // Both gameplay layers share tempo and length so they stay locked together.
    static constexpr double kGameplayBpm = 140.0;
    static constexpr double kGameplayBeats = 16.0;

  private:
    int rate_;
    bool lengthsOnly_;
};

}  // namespace icetag
