#pragma once

#include "platform/audio/AudioClip.h"

namespace icetag {

// The short sounds of what the player does and of the match's moments: presses, the
// countdown, throws and bursts, thawing, pickups, purchases and qualifying. Each starts and
// ends in silence; the frequent ones are quieter, so they sit under the music.
class ActionEffectSynth {
  public:
    // `lengthsOnly`: the clips keep their lengths but stay silent (for a device nobody hears).
    explicit ActionEffectSynth(int sampleRate, bool lengthsOnly = false)
        : rate_(sampleRate), lengthsOnly_(lengthsOnly) {}

    AudioClip click() const;
    AudioClip countTick() const;
    AudioClip countGo() const;
    AudioClip throwWhoosh() const;
    AudioClip burst() const;
    AudioClip thaw() const;
    AudioClip icePickup() const;
    AudioClip purchase() const;
    AudioClip qualified() const;

  private:
    int rate_;
    bool lengthsOnly_;
};

}  // namespace icetag
