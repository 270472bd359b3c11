/*
 * Ties scene sources to one device: a source is attached under an id from the device, listed here,
 * and served each frame until it is detached or its reference goes empty. The device is settled
 * first at construction, because its kind decides the rate and the rendering of the clip library.
 * A null device pointer is replaced by the silent device, so later calls need no check.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"

namespace icetag {

AudioService::AudioService(Engine& engine)
    : AudioService(engine, std::make_unique<NullAudioDevice>()) {}

AudioService::AudioService(Engine& engine, AudioOutput output, std::ostream& diagnostics)
    : AudioService(engine, openAudioDevice(output, diagnostics)) {}

AudioService::AudioService(Engine& engine, std::unique_ptr<AudioDevice> device)
    : EngineService(engine),
      device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()),
      clips_(device_->kind() == "null" ? kSilentSampleRate : ClipLibrary::kDefaultSampleRate,
             device_->kind() == "null") {}

AudioService::~AudioService() {
    for (const Entry& e : sources_) device_->removeSource(e.id);
}

NullAudioDevice* AudioService::recorder() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

AudioDevice::SourceId AudioService::attach(AudioSource& source) {
    const auto id = device_->addSource(source.gameObject().name());
    sources_.push_back({Ref<AudioSource>(source), id});
    return id;
}

// Does nothing for a source that is not listed.
void AudioService::detach(AudioSource& source) {
    auto it = std::find_if(sources_.begin(), sources_.end(),
                           [&](const Entry& e) { return e.source.get() == &source; });
    if (it == sources_.end()) return;
    device_->removeSource(it->id);
    sources_.erase(it);
}

void AudioService::endOfFrame() {
    // Sound runs on real time: a paused game still hears its clips run out.
    device_->advance(engine().time().deltaTime());
    // Entries whose source has gone must be dropped before the loop below, which dereferences
    // every reference left.
    std::erase_if(sources_, [&](const Entry& e) {
        if (e.source) return false;
        device_->removeSource(e.id);
        return true;
    });
    for (const Entry& e : sources_) device_->setVolume(e.id, e.source->effectiveVolume());
}

}  // namespace icetag
