#pragma once

#include "content/ArenaContent.h"
#include "platform/core/Engine.h"
#include "scenes/BuiltArena.h"
#include "scenes/SceneAssets.h"

namespace icetag {

// The arena's obstacles, pickups and respawn volumes with the tags, colliders and children the
// game's components look for; each kind keeps one look in every arena so players know it.
class ObstacleBuilder {
  public:
    ObstacleBuilder(Engine& engine, GameObject& arenaRoot, BuiltArena& out,
                    const SceneAssets& assets)
        : engine_(engine), root_(arenaRoot), out_(out), assets_(assets) {}

    void Build(const ArenaContent& arena);

  private:
    void mud(const Volume& v, size_t i);
    void booster(const Placement& p, size_t i);
    void portalPair(const PortalPair& pair, size_t i);
    void jumpPad(const JumpPadContent& pad, size_t i);
    void bumper(const Placement& p, size_t i);
    void bouncingWall(const Volume& v, size_t i);
    void walkway(const Volume& v, size_t i);
    void blinkingObstacle(const Volume& v, size_t i);
    void rotator(const RotatorContent& r, size_t i);
    void mover(const Placement& p, size_t i);
    GameObject& coin(const CoinContent& c, const std::string& name);
    Prefab coinPickupEffect(bool special) const;
    void footballGoal(const FootballGoalContent& g, size_t i);
    void respawn(const RespawnVolume& v, size_t i);

    GameObject& group(const char* name);

    Engine& engine_;
    GameObject& root_;
    BuiltArena& out_;
    const SceneAssets& assets_;
    GameObject* group_ = nullptr;
};

}  // namespace icetag
