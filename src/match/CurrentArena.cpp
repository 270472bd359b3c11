/*
 * Finds the arena in play through the GameController singleton and moves AI characters to a spawn
 * point.
 */
#include "match/CurrentArena.h"

#include "match/EnvironmentSpawnAndWayPoints.h"
#include "match/GameController.h"
#include "platform/nav/NavMeshAgent.h"

namespace icetag {

EnvironmentSpawnAndWayPoints* CurrentArena() {
    GameController* director = GameController::instance();
    // The sign is tested before the cast, because a negative index would become a huge size_t.
    // With three arenas only 0 to 2 pass.
    if (!director || director->spawnLevelIndex < 0 ||
        static_cast<size_t>(director->spawnLevelIndex) >= director->envLevels.size())
        return nullptr;
    return director->envLevels[static_cast<size_t>(director->spawnLevelIndex)].get();
}

void PutBackAt(GameObject& character, const GameObject& spawnPoint) {
    NavMeshAgent* agent = character.getComponent<NavMeshAgent>();
    // A character without an agent is simply moved.
    if (agent) agent->setEnabled(false);
    character.transform().setPosition(spawnPoint.transform().position());
    if (agent) agent->setEnabled(true);
}

}  // namespace icetag
