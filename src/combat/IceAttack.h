#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Animator;
class EnemyManager;
class Explode;
class MatchDirector;
class NavMeshAgent;
class PlayerMovement;
class Rigidbody;
class Text;

// The ice balls every character carries: its stock and pool of balls, its throws (the player by
// the attack button, an AI on its own timer), being frozen by other characters' balls and
// thawing, its score against the knock-out stage's quota, and ice pickups.
class IceAttack : public Component {
  public:
    static constexpr float kAimRange = 6;
    static constexpr float kPickUpFollowRange = 25;
    static constexpr int kBallsPerPickUp = 3;
    static constexpr double kPlayerThawSeconds = 5;
    static constexpr float kAiThawMinSeconds = 4, kAiThawMaxSeconds = 7.5f;
    static constexpr float kAutoWalkSpeed = 4;
    // Besides the on-screen button, the player throws with this key or mouse button.
    static constexpr const char* kThrowKey = "Space";
    static constexpr int kThrowMouseButton = 1;

    bool isPlayer = false;
    Ref<MatchDirector> gameController;
    int32_t iceBallsLeft = 0;
    Prefab iceBallPrefab;
    std::vector<Ref<GameObject>> iceBallsUsed;
    int32_t index = 0;
    Ref<GameObject> iceAttackBtn;
    bool canAttack = false;
    int32_t myScore = 0;
    // The frame on which `myScore` reached its value: of two characters with as many freezes
    // when a stage's clock runs out, the one that got there first ranks higher.
    int64_t scoreReachedFrame = 0;
    bool isQualified = false;
    bool isFreezed = false;
    Ref<GameObject> iceBox;
    Ref<NavMeshAgent> meshAgent;
    Ref<Rigidbody> rb;
    Ref<Animator> animator;
    Ref<Explode> explode;
    Ref<GameObject> icePickUp;
    Ref<PlayerMovement> pm;
    bool followingIcePickUp = false;
    Ref<EnemyManager> em;
    bool UnFreezed = false;
    bool playerPick = false;
    bool stageCompleted = false;
    Ref<Text> totalBallsLeftText;
    Ref<IceAttack> targetAI;
    // An AI's wait before each throw is drawn from these seconds (content).
    float aiThrowMinSeconds = 2, aiThrowMaxSeconds = 8;

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    const OperationTable& operations() const override;

    void OnClickDash();
    void IceDelay();
    void UnFreeze();
    void AddScore();
    void FollowNewCube();
    Routine AfterPickUp();

    // A qualified character starts the next stage afresh: no score, not qualified, not frozen,
    // no throw due.
    void ResetForNextStage();
    // The player at the start of another knock-out run, with this many balls.
    void ResetForNewRun(int32_t balls);
    // Standing on the falling players' platform: no throws, the end-of-stage pose every frame.
    void HoldForStageEnd();
    // Off the platform, to drop out.
    void ReleaseFromStageEnd();
    // A classic hider runs and rescues; it throws nothing.
    void Disarm();
    // The pickup this character walks to while near it.
    void SendToPickUp(const Ref<GameObject>& pickUp);
    void ForgetPickUp();
    // The character the player's throws turn to when it is in range.
    void AimAt(IceAttack& target);
    // The stage ended with places left and this character's rank earned one.
    void QualifyByRank();

  private:
    // The pool entry for the next throw, or a new ball when the pool is still filling.
    GameObject& nextBall(size_t poolSize, const Quat& rotation);
    Quat playerAim() const;
    void holdEndOfStagePose();
    // An AI walks to the pickup it was sent to while near it; out of ice, to the nearest one,
    // sent or not, wherever it lies.
    void followPickUp();
    const GameObject* nearestPickUp() const;
};

}  // namespace icetag
