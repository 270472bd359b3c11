#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class GameObject;
class NavMeshObstacle;

// Shows a blinking gate's field only while its navigation obstacle is on, so that players see
// when the AI's way through is shut and when it is open. The posts stay.
class ObstacleGateLook : public Component {
  public:
    Ref<NavMeshObstacle> obstacle;
    Ref<GameObject> field;

    void LateUpdate() override;
};

}  // namespace icetag
