#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "player/SlowMotionThrower.h"

namespace icetag {

class Animator;
class NavMeshAgent;
class PlayerManager;
class SphereCollider;

// The crowned seeker. Each time its arena opens for a level it stands for a second, takes a
// snapshot of who is there (the player first, then the characters tagged "AI") and from then
// on chases the nearest of them that is not frozen. Touching the player, or hitting the player
// with its ice bowl, freezes the player for a few seconds; the ice then shatters. Every
// `throw_every_seconds` of play it throws the bowl at the player and slows the whole game down
// until the throw is over: dodged, hit or missed. A player out of its ice is shielded for
// `catch_grace_seconds`: until then it walks off to a spawn point, chasing no one, and can
// neither catch nor hit the player.
class EnemyTurn : public SlowMotionThrower {
  public:
    static constexpr double kCaughtSeconds = 3;
    static constexpr float kPlayerCatchRange = 0.3f;
    static constexpr float kOtherCatchRange = 0.1f;
    static constexpr float kRadarRadius = 2.5f;
    static constexpr float kChaseSpeed = 1;
    static constexpr double kStandSeconds = 1;
    static constexpr double kBowlSeconds = 6;
    static constexpr float kBowlFrameWeight = 0.7f;
    static constexpr int kCatchClip = 1;

    static EnemyTurn* instance() { return Singleton<EnemyTurn>::Get(); }

    void ThrowDodged() override;

    Ref<NavMeshAgent> nma;
    Ref<Animator> animator;
    Ref<SphereCollider> sphere;
    std::vector<Ref<GameObject>> enemies_in_radar;
    std::vector<Ref<GameObject>> spawn_points;
    Ref<GameObject> nearest_player;
    Ref<GameObject> crown;
    std::vector<Ref<GameObject>> freeze_players;
    Prefab ice_bowl;
    // Seconds of play (scaled) since the seeker woke or its last throw ended.
    float ice_bowl_time = 0;
    float time_scale_for_attack = 1;
    float throw_every_seconds = 20;
    float catch_grace_seconds = 4;
    bool thrown = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    const OperationTable& operations() const override;

    void SetSpeed();
    // Freezes the player for `kCaughtSeconds`; false when the player was frozen already.
    bool CatchPlayer(PlayerManager& player);
    // The caught player's ice shatters and the player runs again, shielded for a while.
    void ThawCaughtPlayer();
    // The bowl has hit or missed: the prompt goes and normal time comes back, as after a dodge.
    void EndThrow();

  private:
    void collectCandidates();
    void chooseNearest();
    void catchStep();
    void Throw();
    void setLocomotion(float taunt, float run);
    bool throwDue() const;

    Ref<GameObject> bowl_;
    bool sawPlay_ = false;
    // Off to a spawn point after a catch, chasing no one until the player's grace is over.
    bool retreating_ = false;
    Vec3 home_;
};

}  // namespace icetag
