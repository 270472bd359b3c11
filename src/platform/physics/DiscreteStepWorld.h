#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace icetag {

// Bullet's world without continuous collision. No body sweeps its motion, so the pass that
// predicts every moving body's next pose to look for speculative contacts (a third of the
// per-body integration work when hundreds of pieces fly) finds nothing and is skipped.
class DiscreteStepWorld : public btDiscreteDynamicsWorld {
  public:
    DiscreteStepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                      btConstraintSolver* solver, btCollisionConfiguration* configuration);

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace icetag
