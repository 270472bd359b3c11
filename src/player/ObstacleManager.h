#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class NavMeshObstacle;

// A navigation obstacle that blinks: it keeps its scene state for a while after being shown,
// then is switched off and on in turn, so the AI's paths through it open and close.
class ObstacleManager : public Component {
  public:
    static constexpr double kBlinkSeconds = 8;

    Ref<NavMeshObstacle> meshObstacle;

    void OnEnable() override;

    Routine EnableMesh();
};

}  // namespace icetag
