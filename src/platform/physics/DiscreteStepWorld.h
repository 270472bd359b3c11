#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace icetag {

// Bullet's world without continuous collision and without motion states. Bullet predicts
// every moving body's next pose twice before the solver runs, for speculative contacts and
// for motion states to interpolate; with neither, both predictions are skipped (two thirds
// of the per-body integration work when hundreds of pieces fly). Only bodies' damping is
// applied before solving, and only to awake bodies (sleeping ones have no velocity).
class DiscreteStepWorld : public btDiscreteDynamicsWorld {
  public:
    DiscreteStepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                      btConstraintSolver* solver, btCollisionConfiguration* configuration);

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace icetag
