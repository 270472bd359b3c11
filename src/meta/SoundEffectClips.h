#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"

namespace icetag {

// The sound manager's `clips` list built from the synthesised clips: one entry per effect
// number up to the highest in use, null where no effect is requested (3 and 8).
std::vector<std::shared_ptr<const AudioClip>> numberedEffectClips(ClipLibrary& library);

}  // namespace icetag
