/*
 * Picks the iteration count for one batch of islands from its moving bodies' records, then hands
 * the batch to Bullet's solver, otherwise unchanged.
 */
#include "platform/physics/LayerTunedSolver.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "platform/physics/PhysicsObject.h"

namespace icetag {

btScalar LayerTunedSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                      btDispatcher* dispatcher) {
    int iterations = 0;  // the most any moving body here asks for; 0 once one wants the world's
    for (int i = 0; i < numBodies; ++i) {
        if (bodies[i]->isStaticOrKinematicObject()) continue;
        const auto* record = static_cast<const PhysicsObject*>(bodies[i]->getUserPointer());
        const int wanted = record ? record->solverIterations : 0;
        // One body with no wish of its own, or no record, settles it for the whole batch; the
        // reset to 0 discards what earlier bodies asked for.
        if (wanted == 0) {
            iterations = 0;
            break;
        }
        iterations = std::max(iterations, wanted);
    }
    // With a world count of 10, bodies asking for 4 and 6 get 6; 4 and 12 get 10, so tuning never
    // raises the count. A batch without moving bodies also lands here.
    if (iterations == 0 || iterations >= info.m_numIterations)
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer, dispatcher);
    btContactSolverInfo tuned = info;
    tuned.m_numIterations = iterations;
    return btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, tuned, debugDrawer,
        dispatcher);
}

}  // namespace icetag
