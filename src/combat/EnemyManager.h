#pragma once

#include "platform/core/Component.h"

namespace icetag {

// The hider AI of an AI character. Its routes, touch freeze and rescues come with the hider
// work; the ice attack only needs to find it on its object.
class EnemyManager : public Component {};

}  // namespace icetag
