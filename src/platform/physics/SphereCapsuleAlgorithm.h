#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace icetag {

// Narrow phase for a sphere against a capsule: the closest point of the capsule's segment to
// the sphere's centre gives the one contact at once, where Bullet's general convex test walks
// towards it step by step. Characters are capsules and their rescue zones, hands and the balls
// they meet are spheres, so this pair comes up every step for every character.
class SphereCapsuleAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    SphereCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                           const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool sphereFirst);
    ~SphereCapsuleAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // The test itself, on the manifold `result` holds: body 0 is the sphere when
    // `sphereFirst`. For callers that keep their own manifolds.
    static void collide(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool sphereFirst,
                        btManifoldResult* result);

    class CreateFunc : public btCollisionAlgorithmCreateFunc {
      public:
        explicit CreateFunc(bool sphereFirst) : sphereFirst_(sphereFirst) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;

      private:
        bool sphereFirst_;
    };

  private:
    bool sphereFirst_;
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace icetag
