#include "player/ObstacleManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshObstacle.h"

namespace icetag {

void ObstacleManager::OnEnable() {
    engine().debugLog().Log("Obstacle blinking");
    meshObstacle = GetComponent<NavMeshObstacle>();
    StartRoutine(EnableMesh());
}

Routine ObstacleManager::EnableMesh() {
    // Ends with the object: a timed routine stops when its object is deactivated.
    for (;;) {
        co_await WaitSeconds{kBlinkSeconds};
        if (meshObstacle) meshObstacle->setEnabled(false);
        engine().debugLog().Log("Disable");
        co_await WaitSeconds{kBlinkSeconds};
        if (meshObstacle) meshObstacle->setEnabled(true);
        engine().debugLog().Log("Enable");
    }
}

}  // namespace icetag
