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
class SphereCollider;

// The crowned seeker. A second after its first frame it takes a snapshot of who is there (the
// player first, then the characters tagged "AI") and from then on chases the nearest of them
// that is not frozen; touching the player freezes the player. Every 5000 frames it throws its
// ice bowl at the player and slows the whole game down until the player dodges.
class EnemyTurn : public SlowMotionThrower {
  public:
    static constexpr float kThrowEvery = 5000;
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
    float ice_bowl_time = 1;
    float time_scale_for_attack = 1;
    bool thrown = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    const OperationTable& operations() const override;

    void SetSpeed();

  private:
    void collectCandidates();
    void chooseNearest();
    void catchStep();
    void Throw();
    void setLocomotion(float taunt, float run);
};

}  // namespace icetag
