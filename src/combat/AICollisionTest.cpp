#include "combat/AICollisionTest.h"

#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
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

void AICollisionTest::EnableComponents() {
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
