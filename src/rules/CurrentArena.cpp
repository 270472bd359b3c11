#include "rules/CurrentArena.h"

#include "platform/nav/NavMeshAgent.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "rules/MatchDirector.h"

namespace icetag {

EnvironmentSpawnAndWayPoints* CurrentArena() {
    const MatchDirector* director = MatchDirector::instance();
    if (!director) return nullptr;
    const MatchState& match = director->state();
    if (match.spawnLevelIndex < 0 ||
        static_cast<size_t>(match.spawnLevelIndex) >= match.envLevels.size())
        return nullptr;
    return match.envLevels[static_cast<size_t>(match.spawnLevelIndex)].get();
}

int ClassicClockHere(const MatchState::Level& level) {
    const EnvironmentSpawnAndWayPoints* arena = CurrentArena();
    return arena ? arena->classic_ease.clockFor(level.time_limit) : level.time_limit;
}

float ClassicPaceHere(const MatchState::Level& level) {
    const EnvironmentSpawnAndWayPoints* arena = CurrentArena();
    return arena ? arena->classic_ease.paceFor(level.hider_pace) : level.hider_pace;
}

void PutBackAt(GameObject& character, const GameObject& spawnPoint) {
    NavMeshAgent* agent = character.getComponent<NavMeshAgent>();
    if (agent) agent->setEnabled(false);
    character.transform().setPosition(spawnPoint.transform().position());
    if (agent) agent->setEnabled(true);
}

}  // namespace icetag
