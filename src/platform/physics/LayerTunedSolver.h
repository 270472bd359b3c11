#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace icetag {

// Bullet's sequential impulse solver, giving fewer iterations to batches of islands whose
// moving bodies all ask for fewer (bodies on a layer tuned for it, such as shatter pieces
// that only fall and settle). A batch with any other moving body gets the world's count.
class LayerTunedSolver : public btSequentialImpulseConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;
};

}  // namespace icetag
