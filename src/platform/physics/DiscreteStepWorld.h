#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <functional>
#include <utility>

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

    // Called after Bullet's collision detection on every step, before the solver runs.
    void setAfterCollisionDetection(std::function<void()> call) {
        afterDetection_ = std::move(call);
    }
    void performDiscreteCollisionDetection() override;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

  private:
    std::function<void()> afterDetection_;
};

}  // namespace icetag
