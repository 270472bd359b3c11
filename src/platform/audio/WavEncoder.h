#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace icetag {

// A clip as the bytes of a RIFF/WAVE file (PCM, 16-bit, little-endian), so a mixer can load
// it and convert it to whatever format the device opened with.
std::vector<uint8_t> encodeWav(const AudioClip& clip);

}  // namespace icetag
