#pragma once

#include "platform/core/Engine.h"

namespace icetag {

class SoundManager;

// The sound manager with its seven sources (named after its fields), the synthesised music and
// the numbered effects. The sliders are the settings panel's; they are set when it is built.
struct SoundRig {
    static SoundManager& Build(Engine& engine);
    // The numbered effects alone, at the stored effects level: for a scene with its own music
    // or none, and no settings panel.
    static SoundManager& BuildEffectsOnly(Engine& engine);
};

}  // namespace icetag
