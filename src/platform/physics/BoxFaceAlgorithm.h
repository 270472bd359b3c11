#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace icetag {

// Narrow phase for a box against a triangle mesh or another box: the simple answer of
// BoxFaceContacts where it applies, Bullet's own test otherwise (per triangle for a mesh;
// for a box pair made on first need and kept). Against a mesh, the box's bounds pick the
// triangles straight from the mesh's tree, without the per-triangle shape and algorithm
// Bullet's concave test makes for each. Mesh shapes made by MeshCollider carry their flat
// edges (TriangleMesh::flatEdges) in their user pointer.
class BoxFaceAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    enum class Against { Mesh, Box };

    BoxFaceAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                     const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                     Against against, bool boxFirst, btCollisionAlgorithmCreateFunc* triangleTest);
    ~BoxFaceAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes the algorithm for one pair of shape types. `boxFirst` is false for a mesh-box
    // pair; `triangleTest` is Bullet's maker for box-triangle pairs, used against meshes.
    class CreateFunc : public btCollisionAlgorithmCreateFunc {
      public:
        CreateFunc(Against against, bool boxFirst, btCollisionAlgorithmCreateFunc* triangleTest)
            : against_(against), boxFirst_(boxFirst), triangleTest_(triangleTest) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;

      private:
        Against against_;
        bool boxFirst_;
        btCollisionAlgorithmCreateFunc* triangleTest_;
    };

  private:
    void collideWithBox(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& dispatchInfo,
                        btManifoldResult* result);
    void collideWithMesh(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* mesh,
                         const btDispatcherInfo& dispatchInfo, btManifoldResult* result);

    Against against_;
    bool boxFirst_;
    btCollisionAlgorithmCreateFunc* triangleTest_;
    btCollisionAlgorithm* boxBoxTest_ = nullptr;  // from the dispatcher's pool
    btPersistentManifold* manifold_ = nullptr;    // its first body is the box
    bool collides_ = false;
};

}  // namespace icetag
