/*
 * Opens the mixer when speakers are asked for, and otherwise, or when that fails, makes a null
 * device, so callers get a usable device either way.
 */
#include "platform/audio/AudioDeviceFactory.h"

#include <string>

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

namespace icetag {

std::unique_ptr<AudioDevice> openAudioDevice(AudioOutput output, std::ostream& diagnostics,
                                             MixerSession::Release* deferRelease) {
    if (output == AudioOutput::Speakers) {
        std::string error;
        if (auto mixer = MixerAudioDevice::open(error, {}, deferRelease)) return mixer;
        // Reached only on failure, as an opened mixer has already been returned.
        diagnostics << "icetag: cannot open the sound device (" << error
                    << "); continuing without sound\n";
    }
    return std::make_unique<NullAudioDevice>();
}

}  // namespace icetag
