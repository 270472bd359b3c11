#include "player/ObstacleGateLook.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshObstacle.h"

namespace icetag {

void ObstacleGateLook::LateUpdate() {
    if (!field) return;
    const bool shut = obstacle && obstacle->isActiveAndEnabled();
    if (field->activeSelf() != shut) field->SetActive(shut);
}

}  // namespace icetag
