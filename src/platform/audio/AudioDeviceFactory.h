#pragma once

#include <memory>
#include <ostream>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerSession.h"

namespace icetag {

enum class AudioOutput { Silent, Speakers };

// Speakers means the mixer device; when it cannot be opened, one line saying so goes to
// `diagnostics` and the game carries on with the silent device (`deferRelease` as for
// MixerSession::open).
std::unique_ptr<AudioDevice> openAudioDevice(AudioOutput output, std::ostream& diagnostics,
                                             MixerSession::Release* deferRelease = nullptr);

}  // namespace icetag
