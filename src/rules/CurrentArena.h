#pragma once

#include "rules/MatchState.h"

namespace icetag {

class EnvironmentSpawnAndWayPoints;
class GameObject;

// The record of the arena the director has built for the level in play (its `envLevels` entry
// at `spawnLevelIndex`), or null when there is none.
EnvironmentSpawnAndWayPoints* CurrentArena();
// A classic level's clock and its hiders' pace in the current arena, which may ease its rows.
int ClassicClockHere(const MatchState::Level& level);
float ClassicPaceHere(const MatchState::Level& level);

// Puts an AI character back at `spawnPoint`, its agent switched off for the move so that it
// rejoins the mesh there, and then on.
void PutBackAt(GameObject& character, const GameObject& spawnPoint);

}  // namespace icetag
