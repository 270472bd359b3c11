#pragma once

#include <iostream>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioDeviceFactory.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace icetag {

class AudioSource;
class NullAudioDevice;

// Owns the audio device and the clip library; provide it before any source plays, since
// sources register with the service they first meet. The device is chosen when the service is
// made: silent unless speakers are asked for. At the end of every frame it applies each
// source's volume and tells the device how much real time has passed.
//
// A silent device only needs a clip's name and length, so its library synthesises effects at a
// low rate and leaves the tunes unrendered: headless runs and tests then spend little time
// building sounds nobody hears.
class AudioService : public EngineService {
  public:
    // Silent: the headless device.
    explicit AudioService(Engine& engine);
    // Speakers fall back to the silent device, with one line on `diagnostics`.
    AudioService(Engine& engine, AudioOutput output, std::ostream& diagnostics = std::cerr);
    AudioService(Engine& engine, std::unique_ptr<AudioDevice> device);
    ~AudioService() override;

    static constexpr int kSilentSampleRate = 11025;

    AudioDevice& device() { return *device_; }
    // The recording device when running silent, else null.
    NullAudioDevice* recorder();
    ClipLibrary& clips() { return clips_; }
    std::size_t sourceCount() const { return sources_.size(); }

    void endOfFrame() override;

  private:
    friend class AudioSource;
    AudioDevice::SourceId attach(AudioSource& source);
    void detach(AudioSource& source);

    std::unique_ptr<AudioDevice> device_;
    ClipLibrary clips_;
    struct Entry {
        Ref<AudioSource> source;
        AudioDevice::SourceId id;
    };
    std::vector<Entry> sources_;
};

}  // namespace icetag
