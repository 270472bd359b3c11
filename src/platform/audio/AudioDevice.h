#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace icetag {

// Where sound goes. A device knows named sources; each source has one main voice (played,
// looped, stopped) and any number of overlapping one-shots, all at the source's volume.
class AudioDevice {
  public:
    using SourceId = uint32_t;

    AudioDevice() = default;
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual SourceId addSource(std::string_view name) = 0;
    // Silences everything the source plays and forgets it. Unknown ids are ignored.
    virtual void removeSource(SourceId id) = 0;

    // Starts `clip` on the source's main voice from the beginning, replacing what it played.
    virtual void play(SourceId id, std::shared_ptr<const AudioClip> clip, bool loop,
                      float volume) = 0;
    // Stops the main voice and the source's one-shots.
    virtual void stop(SourceId id) = 0;
    // Plays `clip` once over whatever the source already plays, at volume * volumeScale.
    virtual void playOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volume,
                             float volumeScale) = 0;
    // Applies to the main voice and to one-shots still sounding.
    virtual void setVolume(SourceId id, float volume) = 0;
    // Whether the main voice still sounds (a non-looping clip ends by itself).
    virtual bool isPlaying(SourceId id) const = 0;

    // Real (unscaled) time has passed; devices without a clock of their own end clips here.
    virtual void advance(double seconds) = 0;
    // "null" or "mixer".
    virtual std::string_view kind() const = 0;
};

}  // namespace icetag
