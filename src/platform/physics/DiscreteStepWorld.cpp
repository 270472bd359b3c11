#include "platform/physics/DiscreteStepWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace icetag {

DiscreteStepWorld::DiscreteStepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver,
                                     btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Bounds then cover where a body is, not also where it is heading.
    getDispatchInfo().m_useContinuous = false;
}

void DiscreteStepWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Bullet's own version damps here too, so leaving this out would let bodies ignore their
        // damping settings.
        if (!body->isStaticOrKinematicObject() && body->isActive()) body->applyDamping(timeStep);
    }
}

void DiscreteStepWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (afterDetection_) afterDetection_();
}

// Makes no new contacts, only clears the list.
void DiscreteStepWorld::createPredictiveContacts(btScalar) { releasePredictiveContacts(); }

}  // namespace icetag
