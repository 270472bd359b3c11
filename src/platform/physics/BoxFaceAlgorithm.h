#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace icetag {

// Narrow phase for a box against a triangle of a mesh, or against another box: the simple
// answer of BoxFaceContacts when it applies, Bullet's own algorithm for the pair otherwise
// (made on first need and kept). A box-box pair owns its manifold, as Bullet's does; a
// triangle writes into the manifold its mesh pair shares.
class BoxFaceAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    enum class Against { Triangle, Box };

    BoxFaceAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                     const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* other,
                     Against against, btCollisionAlgorithmCreateFunc* fallback);
    ~BoxFaceAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes the algorithm for one pair type; against triangles, `fallback` is Bullet's maker
    // for the same types.
    class CreateFunc : public btCollisionAlgorithmCreateFunc {
      public:
        CreateFunc(Against against, btCollisionAlgorithmCreateFunc* fallback)
            : against_(against), fallback_(fallback) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;

      private:
        Against against_;
        btCollisionAlgorithmCreateFunc* fallback_;
    };

  private:
    bool applyFaceContacts(const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, btManifoldResult* result);

    Against against_;
    btCollisionAlgorithmCreateFunc* fallbackFunc_;
    btCollisionAlgorithm* fallback_ = nullptr;  // from the dispatcher's pool
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
};

}  // namespace icetag
