#pragma once

#include "platform/core/Component.h"

namespace icetag {

// The player's movement. Its frame step and dodge come with the player movement work; the ice
// attack switches it off while the player is frozen.
class PlayerMovement : public Component {};

}  // namespace icetag
