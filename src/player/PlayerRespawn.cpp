#include "player/PlayerRespawn.h"

#include "match/EnvironmentSpawnAndWayPoints.h"
#include "match/GameController.h"
#include "meta/SoundManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace icetag {
namespace {

EnvironmentSpawnAndWayPoints* currentArena() {
    GameController* director = GameController::instance();
    if (!director || director->spawnLevelIndex < 0 ||
        static_cast<size_t>(director->spawnLevelIndex) >= director->envLevels.size())
        return nullptr;
    return director->envLevels[static_cast<size_t>(director->spawnLevelIndex)].get();
}

}  // namespace

void PlayerRespawn::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider) return;
    GameObject& root = collision.collider->gameObject().root();
    const bool player = root.CompareTag("Player");
    if (!player && !root.CompareTag("AI")) return;
    EnvironmentSpawnAndWayPoints* arena = currentArena();

    if (player) {
        if (SoundManager* sound = SoundManager::instance())
            sound->PlayAudio(SoundManager::Sfx::Respawn);
        if (arena && arena->playerSpawnPoint)
            root.transform().setPosition(arena->playerSpawnPoint->transform().position());
        return;
    }
    if (!arena || arena->spawn_points.empty() || !arena->spawn_points.front()) return;
    // The agent is switched off for the move so that it rejoins the mesh at the spawn point.
    NavMeshAgent* agent = root.getComponent<NavMeshAgent>();
    if (agent) agent->setEnabled(false);
    root.transform().setPosition(arena->spawn_points.front()->transform().position());
    if (agent) agent->setEnabled(true);
}

}  // namespace icetag
