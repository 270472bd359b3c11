#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btVector3.h>

namespace icetag {

// A compound body (a character's capsule and feet box) against a sphere (a rescue zone, a
// hand, a ball). Bullet's compound test finds each child's bounds twice a step, asks for the
// sphere's bounds once per child and twice more, and walks the children through a callback;
// in a crowd every zone meets a dozen characters, so this pair is the bulk of the narrow
// phase. This walks the children once with the same child tests and the same manifolds, so
// contacts begin and end on the same steps. Compounds with a bounds tree (over eight
// children) keep Bullet's test.
class CompoundSphereAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    CompoundSphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                            const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, bool compoundFirst);
    ~CompoundSphereAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    class CreateFunc : public btCollisionAlgorithmCreateFunc {
      public:
        // `general` is Bullet's compound test, used for compounds with a bounds tree.
        CreateFunc(bool compoundFirst, btCollisionAlgorithmCreateFunc* general)
            : compoundFirst_(compoundFirst), general_(general) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;

      private:
        bool compoundFirst_;
        btCollisionAlgorithmCreateFunc* general_;
    };

  private:
    void makeChildTests(const btCollisionObjectWrapper* compound,
                        const btCollisionObjectWrapper* other);
    void dropChildTests();

    bool compoundFirst_;
    int revision_ = 0;
    btAlignedObjectArray<btCollisionAlgorithm*> children_;
    btAlignedObjectArray<bool> overlapping_;  // scratch: each child's bounds met the sphere's
    btManifoldArray manifolds_;               // scratch
};

}  // namespace icetag
