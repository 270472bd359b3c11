#pragma once

#include <cstdint>
#include <vector>

#include "content/ArenaEase.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// Sits on an arena's root object: where its hiders walk, where AI characters and the player
// appear and where ice pickups may lie. All of it is scene content.
class EnvironmentSpawnAndWayPoints : public Component {
  public:
    struct Points {
        std::vector<Ref<GameObject>> points;
        int32_t current_point = 0;
    };

    std::vector<Points> way_points;
    std::vector<Ref<GameObject>> spawn_points;
    std::vector<Ref<GameObject>> ice_points;
    Ref<GameObject> playerSpawnPoint;
    ArenaEase classic_ease;
};

}  // namespace icetag
