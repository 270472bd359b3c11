#include "combat/AIRespawn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "rules/CurrentArena.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"

namespace icetag {

void AIRespawn::OnCollisionStay(const Collision& collision) {
    if (!collision.collider) return;
    GameObject& root = collision.collider->gameObject().root();
    if (!root.CompareTag("AI")) return;
    EnvironmentSpawnAndWayPoints* arena = CurrentArena();
    if (!arena || arena->spawn_points.empty()) return;
    // Range leaves out its upper bound, so the index fits any list that is not empty.
    const Ref<GameObject>& point = arena->spawn_points[static_cast<size_t>(
        engine().random().Range(0, static_cast<int>(arena->spawn_points.size())))];
    if (point) PutBackAt(root, *point);
}

}  // namespace icetag
