#pragma once

#include "platform/audio/AudioClip.h"

namespace icetag {

// The one-shot sound effects. Each starts and ends in silence.
class SoundEffectSynth {
  public:
    explicit SoundEffectSynth(int sampleRate) : rate_(sampleRate) {}

    AudioClip coin() const;
    AudioClip freeze() const;
    AudioClip victorySting() const;
    AudioClip defeatSting() const;
    AudioClip portal() const;
    AudioClip bump() const;
    AudioClip respawn() const;
    AudioClip fall() const;

  private:
    int rate_;
};

}  // namespace icetag
