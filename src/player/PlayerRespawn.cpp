#include "player/PlayerRespawn.h"

#include "meta/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "rules/CurrentArena.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"

namespace icetag {

void PlayerRespawn::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    GameObject& root = collision.collider->gameObject().root();
    const bool player = root.CompareTag("Player");
    if (!player && !root.CompareTag("AI")) return;
    EnvironmentSpawnAndWayPoints* arena = CurrentArena();

    if (player) {
        if (SoundManager* sound = SoundManager::instance())
            sound->PlayAudio(SoundManager::Sfx::Respawn);
        if (arena && arena->playerSpawnPoint)
            root.transform().setPosition(arena->playerSpawnPoint->transform().position());
        return;
    }
    if (!arena || arena->spawn_points.empty()) return;
    const size_t count = arena->spawn_points.size();
    if (!started_) {
        // With four points and a start of 2, characters go to 2, 3, 0, 1.
        next_ = static_cast<size_t>(engine().random().Range(0, static_cast<int>(count)));
        started_ = true;
    }
    // The remainder keeps the index valid if the arena now has fewer points: 5 with three points
    // gives 2.
    const Ref<GameObject>& point = arena->spawn_points[next_ % count];
    next_ = (next_ + 1) % count;
    // An empty point still uses up its turn.
    if (point) PutBackAt(root, *point);
}

}  // namespace icetag
