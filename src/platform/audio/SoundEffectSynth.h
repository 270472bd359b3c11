#pragma once

#include "platform/audio/AudioClip.h"

namespace icetag {

// The one-shot sound effects. Each starts and ends in silence.
class SoundEffectSynth {
  public:
    // `lengthsOnly`: the clips keep their lengths but stay silent (for a device nobody hears).
    explicit SoundEffectSynth(int sampleRate, bool lengthsOnly = false)
        : rate_(sampleRate), lengthsOnly_(lengthsOnly) {}

    AudioClip coin() const;
    AudioClip freeze() const;
    AudioClip victorySting() const;
    AudioClip defeatSting() const;
    AudioClip portal() const;
    AudioClip bump() const;
    AudioClip respawn() const;
    AudioClip fall() const;
    AudioClip empty() const;

  private:
    int rate_;
    bool lengthsOnly_;
};

}  // namespace icetag
