#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/MudWalker.h"

namespace icetag {

class Animator;
class Explode;
class FootPrintDetector;
class MatchDirector;
class IceAttack;
class NavMeshAgent;
class OffscreenIndicatorTarget;
class PlayerMovement;
class SphereCollider;

// The walking of every AI character: it heads for the first point of a random route, taunts
// there until the player comes within 30 units, runs the route and picks another one. In the
// classic mode it is also the hider: the moving player freezes it by touch, and an unfrozen
// hider that notices a frozen one in its trigger volume runs over and thaws it.
class EnemyManager final : public Component, public MudWalker {
  public:
    static constexpr float kTouchFreezeRange = 1;
    static constexpr float kRescueClearance = 2;  // the player must be farther than this
    static constexpr float kThawRange = 1;
    static constexpr float kFirstPointRange = 3;
    static constexpr float kWayPointRange = 1;
    static constexpr float kPlayerNoticeRange = 30;
    static constexpr double kStartDelay = 0.5;
    static constexpr double kTauntRestSeconds = 0.5;
    static constexpr float kNoticeDelayMin = 0.5f, kNoticeDelayMax = 2.5f;
    static constexpr double kMudSeconds = 2;
    static constexpr int kFreezeClip = 1;
    static constexpr int kDirectorRoutes = 4;

    // A route: its way-points in running order, and the index of the one that counts as its
    // first point (scene content).
    struct Points {
        std::vector<Ref<GameObject>> points;
        int32_t current_point = 0;
    };

    Ref<Animator> animator;
    Ref<NavMeshAgent> nma;
    std::vector<Points> spawn_points;
    int32_t current_spawn_point = 0;
    bool going_to_first_point = false;
    bool reached_first_point = false;
    bool move_to_point = false;
    int32_t current_point = 0;
    bool is_freezed = false;
    bool go_for_help = false;
    bool going_for_help = false;
    Ref<EnemyManager> freezed_player;
    Ref<GameObject> ice;
    Ref<GameObject> blendlist_camera;
    Ref<GameObject> camera;
    Ref<GameObject> player;
    bool foot_steps = false;
    Ref<FootPrintDetector> left_foot;
    Ref<FootPrintDetector> right_foot;
    float initial_speed = 0;
    Ref<Explode> explode;
    Ref<GameObject> indicator;
    Ref<OffscreenIndicatorTarget> indicatorUI;
    Ref<MatchDirector> gameController;
    Ref<IceAttack> iceAttack;
    Ref<SphereCollider> sphereCollider;
    Ref<PlayerMovement> playerMovement;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    const OperationTable& operations() const override;

    void ResetPoints();
    void GotoFirstPointOfSpawnPoint();
    void ReachFirstPoint();
    void GoForHelp();
    void ResetSpeed();
    void WalkIntoMud(const Prefab& leftFootPrint, const Prefab& rightFootPrint,
                     float speedFactor) override;
    void SetSpeed();
    void PrintLeftFoot();
    void PrintRightFoot();
    void TurnOffBlendListCam();

  private:
    bool classicMode() const;
    // The classic part of the frame step; true when it ends the step.
    bool classicStep();
    void freezeByTouch();
    void rescueStep();
    void thawedBy(const EnemyManager& rescuer);
    void walkRoute();
    const Points* route() const;
    GameObject* wayPoint(int index) const;
    bool agentEnabled() const;
    void steerTo(const Vec3& target);
    void setLocomotion(float taunt, float run);
    void facePlayer();
};

}  // namespace icetag
