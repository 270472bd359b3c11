#pragma once

#include "platform/core/Engine.h"

namespace icetag {

class SoundManager;

// The sound manager with its seven sources (named after its fields), the synthesised music and
// the numbered effects. The sliders are the settings panel's; they are set when it is built.
struct SoundRig {
    static SoundManager& Build(Engine& engine);
};

}  // namespace icetag
