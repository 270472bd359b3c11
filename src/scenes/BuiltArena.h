#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class EnvironmentSpawnAndWayPoints;
class ArenaNavigation;

// An arena as built into the main scene: its root with the arena record, and the objects
// that carry the arena's behaviour (obstacles, pickups, respawn volumes), by kind.
struct BuiltArena {
    Ref<GameObject> root;
    Ref<EnvironmentSpawnAndWayPoints> record;
    Ref<ArenaNavigation> navigation;

    std::vector<Ref<GameObject>> mud;
    std::vector<Ref<GameObject>> boosters;
    // Each portal with the exit it sends the player to (the other end's exit).
    struct Portal {
        Ref<GameObject> portal;
        Ref<GameObject> portal_to_travel;
    };
    std::vector<Portal> portals;
    std::vector<Ref<GameObject>> jumpPads;
    std::vector<Ref<GameObject>> bumpers;
    std::vector<Ref<GameObject>> bouncingWalls;
    std::vector<Ref<GameObject>> walkways;
    std::vector<Ref<GameObject>> blinkingObstacles;
    struct Rotator {
        Ref<GameObject> object;
        Vec3 rotation;
        float speed = 1;
    };
    std::vector<Rotator> rotators;
    std::vector<Ref<GameObject>> movers;
    struct Coin {
        Ref<GameObject> object;
        bool special = false;
    };
    std::vector<Coin> coins;
    // A goal, its ball and the coin it pays out (also listed in coins).
    struct Goal {
        Ref<GameObject> goal;
        Ref<GameObject> ball;
        Ref<GameObject> coin;
    };
    std::vector<Goal> goals;
    std::vector<Ref<GameObject>> playerRespawns;
    std::vector<Ref<GameObject>> aiRespawns;
    // Where this arena's seeker stands, if it has one.
    Ref<GameObject> seekerSpot;
};

}  // namespace icetag
