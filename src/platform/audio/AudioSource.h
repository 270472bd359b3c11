#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace icetag {

class AudioService;

// A sound emitter on a scene object, known to the device by the object's name. Its main
// voice plays `clip` (looping or not); one-shots overlap on top. A disabled source, or one
// on an inactive object, is silent and ignores requests to play; deactivating or destroying
// its object stops everything it plays.
class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source is switched on
    float volume = 1.0f;      // 0..1, applied every frame
    bool mute = false;        // keeps playing, at volume 0
    bool traceMusic = false;  // reports starts and stops of the main voice as music events

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    // What the device is told: 0 when muted, else the volume clamped to 0..1.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioService;
    AudioService& audio() const;
    AudioDevice::SourceId sourceId();
    void silence();

    AudioDevice::SourceId id_ = 0;
};

}  // namespace icetag
