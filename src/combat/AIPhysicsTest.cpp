/*
 * Makes the listed bodies kinematic on waking, then sends the agent to the target's current
 * position in each Update, so a moving target is followed.
 */
#include "combat/AIPhysicsTest.h"

#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace icetag {

void AIPhysicsTest::Awake() {
    for (const Ref<Rigidbody>& body : rigidbodies)
        if (body) body->setIsKinematic(true);
}

void AIPhysicsTest::Start() {
    nma = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
}

void AIPhysicsTest::Update() {
    if (nma && nma->enabled() && target) nma->SetDestination(target->transform().position());
}

}  // namespace icetag
