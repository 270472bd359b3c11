#include "platform/physics/DiscreteStepWorld.h"

namespace icetag {

DiscreteStepWorld::DiscreteStepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver,
                                     btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Bounds then cover where a body is, not also where it is heading.
    getDispatchInfo().m_useContinuous = false;
}

void DiscreteStepWorld::createPredictiveContacts(btScalar) { releasePredictiveContacts(); }

}  // namespace icetag
