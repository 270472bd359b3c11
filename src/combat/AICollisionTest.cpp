#include "combat/AICollisionTest.h"

#include <cmath>
#include <optional>

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace icetag {

const OperationTable& AICollisionTest::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("StandUp", &AICollisionTest::StandUp)
            .add("EnableComponents", &AICollisionTest::EnableComponents);
        return t;
    }();
    return table;
}

bool AICollisionTest::frozen() const {
    return (em && em->is_freezed) || (iceAttack && iceAttack->isFreezed);
}

void AICollisionTest::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !rb) return;
    // Only the character's own body counts: its other colliders (feet, hit sphere) touching the
    // same obstacle would throw it twice.
    if (collision.thisCollider && &collision.thisCollider->gameObject() != &gameObject()) return;
    const Collider& other = *collision.collider;
    const bool pad = other.CompareTag("Physics Jump");
    const bool bumper = !pad && other.CompareTag("Physics");
    const bool wall = !pad && !bumper && other.CompareTag("Physics Bounce");
    if (!pad && !bumper && !wall) return;
    if (frozen()) return;
    if (pad) jump(other.gameObject());
    if (bumper) bump(collision);
    if (wall) bounce();
}

void AICollisionTest::jump(const GameObject& pad) {
    rb->setIsKinematic(false);
    if (pad.childCount() == 0) return;
    const Vec3 towards = pad.child(0).transform().position() - transform().position();
    if (navAgent) {
        navAgent->setEnabled(false);
        rb->setVelocity(towards * kAgentJumpFactor);
    } else {
        thrownSound();
        rb->setVelocity(towards * force);
    }
    Invoke("StandUp", kFlightSeconds);
}

void AICollisionTest::bump(const Collision& collision) {
    rb->setIsKinematic(false);
    float lift = kPlayerBumpLift;
    if (navAgent) {
        navAgent->setEnabled(false);
        lift = engine().random().Range(kBumpLiftMin, kBumpLiftMax);
    } else {
        thrownSound();
    }
    const Vec3 centre =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    rb->AddExplosionForce(kBumpStrength, centre, kBumpRadius, lift, ForceMode::Impulse);
    Invoke("StandUp", kFlightSeconds);
}

void AICollisionTest::bounce() {
    if (navAgent) {
        // One contact in three leaves the character walking on undisturbed.
        if (engine().random().Range(0, 3) == 0) return;
        navAgent->setEnabled(false);
    } else {
        thrownSound();
    }
    rb->setIsKinematic(false);
    rb->setVelocity(rb->velocity() - transform().forward() * kBounceSpeed);
    Invoke("StandUp", kBounceSeconds);
}

void AICollisionTest::thrownSound() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(SoundManager::Sfx::Thrown);
}

void AICollisionTest::StandUp() { Invoke("EnableComponents", kGetUpSeconds); }

bool AICollisionTest::onGround() const {
    const Vec3 at = transform().position();
    const std::optional<Vec3> ground =
        engine().service<NavigationWorld>().SamplePosition(at, kGroundReach);
    return ground && std::abs(ground->y - at.y) <= kGroundHeight;
}

void AICollisionTest::EnableComponents() {
    // An AI still in the air, or fallen off the arena, cannot walk yet: a kinematic body there
    // would hang where it is for good. It stays down, falling, and tries again a moment later
    // (a respawn volume below the arena puts it back).
    if (navAgent && rb && !rb->isKinematic() && !onGround()) {
        Invoke("EnableComponents", kGetUpRetrySeconds);
        return;
    }
    const bool hiderFrozen = em && em->is_freezed;
    const bool iceFrozen = iceAttack && iceAttack->isFreezed && !iceAttack->isPlayer;
    if (hiderFrozen || iceFrozen) {
        // The thaw hands the character back to its agent.
        if (rb) rb->setIsKinematic(true);
        if (navAgent) navAgent->setEnabled(false);
    } else if (navAgent) {
        navAgent->setEnabled(true);
        if (rb) rb->setIsKinematic(true);
    }
    if (animator) animator->setEnabled(true);
    if (rb) rb->setVelocity({});
}

}  // namespace icetag
