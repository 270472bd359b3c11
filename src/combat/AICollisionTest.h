#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class Animator;
class EnemyManager;
class IceAttack;
class NavMeshAgent;
class Rigidbody;

// Knocks its character down when the character's body runs into an arena obstacle, told apart
// by the obstacle's tag: a jump pad ("Physics Jump") throws it towards the pad's landing spot
// (the pad's first child), a bumper ("Physics") blasts it away, a bouncing wall ("Physics
// Bounce") throws it back. The launch is the physics engine's: the agent is switched off and
// the body made dynamic, and the character is handed back to its agent once it gets up. A
// character without an agent (the player) is thrown the same way, with a sound, and keeps its
// dynamic body. Frozen characters pass every obstacle.
class AICollisionTest : public Component {
  public:
    static constexpr float kAgentJumpFactor = 2;
    static constexpr float kBumpStrength = 2.5f;
    static constexpr float kBumpRadius = 2;
    static constexpr float kBumpLiftMin = 0.8f, kBumpLiftMax = 1.3f;
    static constexpr float kPlayerBumpLift = 1.2f;
    static constexpr float kBounceSpeed = 10;
    static constexpr double kFlightSeconds = 1;
    static constexpr double kBounceSeconds = 0;
    static constexpr double kGetUpSeconds = 1;
    // An AI gets up only with the walkable ground this close below or around it.
    static constexpr float kGroundReach = 1.5f;
    static constexpr float kGroundHeight = 0.6f;
    static constexpr double kGetUpRetrySeconds = 0.25;

    Ref<Animator> animator;
    Ref<NavMeshAgent> navAgent;
    Ref<Rigidbody> rb;
    Ref<EnemyManager> em;
    Ref<IceAttack> iceAttack;
    // Launch factor on a jump pad for a character without an agent.
    float force = 0;

    void OnCollisionEnter(const Collision& collision) override;
    const OperationTable& operations() const override;

    void StandUp();
    void EnableComponents();

  private:
    bool frozen() const;
    bool onGround() const;
    void jump(const GameObject& pad);
    void bump(const Collision& collision);
    void bounce();
    void thrownSound();
};

}  // namespace icetag
