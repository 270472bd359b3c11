#pragma once

#include "platform/audio/AudioClip.h"

namespace icetag {

// The looping background tunes. Each is a whole number of bars and loops without a seam.
class TuneSynth {
  public:
    explicit TuneSynth(int sampleRate) : rate_(sampleRate) {}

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
};

}  // namespace icetag
