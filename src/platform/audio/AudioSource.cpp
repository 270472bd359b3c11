/*
 * Passes play and stop requests to the audio service's device, under an id obtained on first use.
 * An id of 0 means not registered, and stopping, destroying and asking whether it plays all test
 * for that before they look up the service. Requests refused by the active or clip check return
 * before registering.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"

namespace icetag {

AudioService& AudioSource::audio() const { return engine().service<AudioService>(); }

AudioDevice::SourceId AudioSource::sourceId() {
    // Registered on first use rather than on creation: another component's creation call
    // may ask this source to play before this source's own creation call has run.
    if (id_ == 0) id_ = audio().attach(*this);
    return id_;
}

float AudioSource::effectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    const auto id = sourceId();
    audio().device().play(id, clip, loop, effectiveVolume());
    if (traceMusic) engine().trace().music(gameObject().name(), true);
}

void AudioSource::Stop() {
    if (id_ == 0) return;
    silence();
}

void AudioSource::silence() {
    AudioDevice& device = audio().device();
    // Read before the stop, which ends the voice; this way a stop is traced only when the main
    // voice was still sounding.
    const bool wasPlaying = device.isPlaying(id_);
    device.stop(id_);
    if (traceMusic && wasPlaying) engine().trace().music(gameObject().name(), false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    const auto id = sourceId();
    audio().device().playOneShot(id, std::move(oneShot), effectiveVolume(), volumeScale);
}

bool AudioSource::isPlaying() const {
    return id_ != 0 && isActiveAndEnabled() && audio().device().isPlaying(id_);
}

void AudioSource::OnEnable() {
    // A main voice that is already sounding carries on instead of starting over.
    if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (id_ == 0) return;
    silence();
    audio().detach(*this);
    id_ = 0;
}

}  // namespace icetag
