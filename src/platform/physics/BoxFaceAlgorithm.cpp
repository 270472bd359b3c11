/*
 * Fills Bullet's contact manifold for box pairs in two tiers: a quick corners-against-a-face
 * answer first, Bullet's own algorithm where that declines. processCollision branches on the kind
 * of pair: collideWithBox tries each box on the other, while collideWithMesh sends the nearby
 * triangles through MeshTriangles, which makes the same choice for each one. Both routes write to
 * a single manifold per pair, which the algorithm keeps from its first use until its destructor.
 */
#include "platform/physics/BoxFaceAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstdint>
#include <new>
#include <vector>

#include "platform/physics/BoxFaceContacts.h"

namespace icetag {

// The dispatcher's pool hands out blocks the size of Bullet's largest algorithms.
static_assert(sizeof(BoxFaceAlgorithm) <= sizeof(btConvexConvexAlgorithm));

namespace {

// Moves each corner along the normal onto the face. With the normal pointing up and a depth of
// -0.02, the corner lies 0.02 under the face and the point is raised by 0.02.
void addContacts(const FaceContacts& contacts, btManifoldResult& result) {
    // Points on the face, normals out of it: the manifold's second body is the face's.
    for (int i = 0; i < contacts.count; ++i)
        result.addContactPoint(contacts.normal,
                               contacts.corners[i] - contacts.normal * contacts.depths[i],
                               contacts.depths[i]);
}

// Visits the mesh's triangles near the box, as Bullet's concave test does, but answers most
// of them without making a shape and an algorithm for each. The manifold is made when the
// first triangle comes near: a piece flying over a mesh whose bounds reach up to its walls
// costs none.
class MeshTriangles : public btTriangleCallback {
  public:
    // Holds references to the caller's objects, so it must not outlive the collideWithMesh call.
    // The shape's user pointer is cast unchecked: it must be null or point to a vector of bytes.
    MeshTriangles(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* mesh,
                  bool meshIsResultBody0, const btDispatcherInfo& dispatchInfo,
                  btManifoldResult& result, btPersistentManifold*& manifold, btScalar reach,
                  btDispatcher& dispatcher, btCollisionAlgorithmCreateFunc& triangleTest)
        : box_(box),
          mesh_(mesh),
          meshIsResultBody0_(meshIsResultBody0),
          dispatchInfo_(dispatchInfo),
          result_(result),
          manifold_(manifold),
          dispatcher_(dispatcher),
          triangleTest_(triangleTest),
          flatEdges_(static_cast<const std::vector<uint8_t>*>(
              mesh->getCollisionShape()->getUserPointer())),
          margin_(mesh->getCollisionShape()->getMargin()),
          reach_(reach) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        // manifold_ refers to the algorithm's own member, so a manifold made here survives this
        // visitor and serves later steps. The box is its first body whichever way round the pair
        // came.
        if (!manifold_) {
            manifold_ =
                dispatcher_.getNewManifold(box_->getCollisionObject(), mesh_->getCollisionObject());
            result_.setPersistentManifold(manifold_);
        }
        if (meshIsResultBody0_)
            result_.setShapeIdentifiersA(partId, triangleIndex);
        else
            result_.setShapeIdentifiersB(partId, triangleIndex);
        // Bullet passes corners in the mesh's local space, while boxOnTriangle works in world
        // space.
        const btTransform& pose = mesh_->getWorldTransform();
        const btVector3 corners[3] = {pose(triangle[0]), pose(triangle[1]), pose(triangle[2])};
        // Without an entry for this triangle no edge counts as flat, so a reaching corner beyond
        // any edge hands the triangle to Bullet's test instead of being left to a neighbour.
        const unsigned flat = flatEdges_ && partId == 0 && triangleIndex >= 0 &&
                                      static_cast<size_t>(triangleIndex) < flatEdges_->size()
                                  ? (*flatEdges_)[triangleIndex]
                                  : 0u;
        FaceContacts contacts;
        const auto& box = *static_cast<const btBoxShape*>(box_->getCollisionShape());
        // True with a count of zero is also an answer: the triangle is out of reach or a
        // neighbour's to handle, so no point is added and Bullet's test is skipped.
        if (boxOnTriangle(box, box_->getWorldTransform(), corners, flat, margin_, reach_,
                          contacts)) {
            addContacts(contacts, result_);
            return;
        }
        // Bullet's own test for this one triangle, set up the way its concave test does.
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(margin_);
        // The triangle keeps its local corners here, because the wrapper carries the mesh's pose.
        btCollisionObjectWrapper wrap(mesh_, &shape, mesh_->getCollisionObject(), pose, partId,
                                      triangleIndex);
        // wrap lives on this stack frame, so the result's earlier wrapper is saved and put back
        // below; otherwise the result would be left with a dangling pointer.
        const btCollisionObjectWrapper* kept =
            meshIsResultBody0_ ? result_.getBody0Wrap() : result_.getBody1Wrap();
        if (meshIsResultBody0_)
            result_.setBody0Wrap(&wrap);
        else
            result_.setBody1Wrap(&wrap);
        btCollisionAlgorithmConstructionInfo info(&dispatcher_, 0);
        // Lets the per-triangle test add its points to the pair's manifold instead of making one
        // that would vanish with it.
        info.m_manifold = manifold_;
        btCollisionAlgorithm* test = triangleTest_.CreateCollisionAlgorithm(info, box_, &wrap);
        test->processCollision(box_, &wrap, dispatchInfo_, &result_);
        // The memory belongs to the dispatcher, so the destructor is called by hand and the block
        // handed back; delete would be wrong here.
        test->~btCollisionAlgorithm();
        dispatcher_.freeCollisionAlgorithm(test);
        if (meshIsResultBody0_)
            result_.setBody0Wrap(kept);
        else
            result_.setBody1Wrap(kept);
    }

  private:
    const btCollisionObjectWrapper* box_;
    const btCollisionObjectWrapper* mesh_;
    bool meshIsResultBody0_;
    const btDispatcherInfo& dispatchInfo_;
    btManifoldResult& result_;
    btPersistentManifold*& manifold_;
    btDispatcher& dispatcher_;
    btCollisionAlgorithmCreateFunc& triangleTest_;
    // One byte per triangle of mesh part 0, with bits 0 to 2 for its edges; may be null.
    const std::vector<uint8_t>* flatEdges_;
    btScalar margin_;
    btScalar reach_;
};

}  // namespace

BoxFaceAlgorithm::BoxFaceAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                   const btCollisionObjectWrapper* body0,
                                   const btCollisionObjectWrapper* body1, Against against,
                                   bool boxFirst, btCollisionAlgorithmCreateFunc* triangleTest)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      against_(against),
      boxFirst_(boxFirst),
      triangleTest_(triangleTest) {
    const btCollisionObject* box = (boxFirst ? body0 : body1)->getCollisionObject();
    const btCollisionObject* other = (boxFirst ? body1 : body0)->getCollisionObject();
    // Asked once, so the answer holds for this algorithm's whole life.
    collides_ = m_dispatcher->needsCollision(box, other);
    // The box route reads its reach from the manifold and so needs it from the start; the mesh
    // route waits for a triangle.
    if (collides_ && against_ == Against::Box) manifold_ = m_dispatcher->getNewManifold(box, other);
}

BoxFaceAlgorithm::~BoxFaceAlgorithm() {
    // The box test only borrows manifold_, so it is destroyed first and the manifold is released
    // once, below.
    if (boxBoxTest_) {
        boxBoxTest_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(boxBoxTest_);
    }
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxFaceAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void BoxFaceAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo& dispatchInfo,
                                        btManifoldResult* result) {
    // Also protects collideWithBox, which uses manifold_ without a null check.
    if (!collides_) return;
    if (manifold_) result->setPersistentManifold(manifold_);
    if (against_ == Against::Box)
        collideWithBox(body0, body1, dispatchInfo, result);
    else
        collideWithMesh(boxFirst_ ? body0 : body1, boxFirst_ ? body1 : body0, dispatchInfo, result);
    // Points persist between steps, so stale ones must be dropped even when this step added none,
    // as after the box has lifted off.
    if (manifold_) result->refreshContactPoints();
}

void BoxFaceAlgorithm::collideWithBox(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1,
                                      const btDispatcherInfo& dispatchInfo,
                                      btManifoldResult* result) {
    const btScalar reach = manifold_->getContactBreakingThreshold();
    const auto& box0 = *static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto& box1 = *static_cast<const btBoxShape*>(body1->getCollisionShape());
    FaceContacts contacts;
    // Tried first because the normal then already points out of body 1, the manifold's second
    // body.
    if (boxOnBox(box0, body0->getWorldTransform(), box1, body1->getWorldTransform(), reach,
                 contacts)) {
        addContacts(contacts, *result);
        return;
    }
    // With the roles swapped the normal points from box 0 towards box 1, hence the minus sign
    // below. Points left by a declined first try do no harm, since boxOnBox resets the count
    // before adding its own.
    if (boxOnBox(box1, body1->getWorldTransform(), box0, body0->getWorldTransform(), reach,
                 contacts)) {
        // Box 1's corners on a side of box 0: the points lie on box 1, the manifold's second.
        for (int i = 0; i < contacts.count; ++i)
            result->addContactPoint(-contacts.normal, contacts.corners[i], contacts.depths[i]);
        return;
    }
    if (!boxBoxTest_) {
        // Bullet's own maker would give the test a manifold of its own.
        btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
        // Kept for the pair's later steps and freed in the destructor.
        void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
        boxBoxTest_ = new (memory) btBoxBoxCollisionAlgorithm(manifold_, info, body0, body1);
    }
    boxBoxTest_->processCollision(body0, body1, dispatchInfo, result);
}

void BoxFaceAlgorithm::collideWithMesh(const btCollisionObjectWrapper* box,
                                       const btCollisionObjectWrapper* mesh,
                                       const btDispatcherInfo& dispatchInfo,
                                       btManifoldResult* result) {
    const auto& shape = *static_cast<const btConcaveShape*>(mesh->getCollisionShape());
    // The mesh's triangles are searched in its local space, so the box's bounds are taken there
    // too.
    const btTransform boxInMesh = mesh->getWorldTransform().inverseTimes(box->getWorldTransform());
    btVector3 lo, hi;
    box->getCollisionShape()->getAabb(boxInMesh, lo, hi);
    // What the dispatcher gives a manifold of these two.
    const bool relative = static_cast<btCollisionDispatcher*>(m_dispatcher)->getDispatcherFlags() &
                          btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD;
    // Worked out here because the manifold, which would hold this value, may not exist yet.
    const btScalar reach =
        relative
            ? btMin(
                  box->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                  shape.getContactBreakingThreshold(gContactBreakingThreshold))
            : gContactBreakingThreshold;
    // A margin of 0.04 and a reach of 0.02 widen the bounds by 0.06 on every side. Without this,
    // triangles near enough for a contact could be missed by the search.
    const btScalar extra = shape.getMargin() + reach;
    lo -= btVector3(extra, extra, extra);
    hi += btVector3(extra, extra, extra);
    // The result may list the pair in either order; shape identifiers and wrappers must go to the
    // mesh's side.
    const bool meshIsResultBody0 = result->getBody0Internal() == mesh->getCollisionObject();
    MeshTriangles triangles(box, mesh, meshIsResultBody0, dispatchInfo, *result, manifold_, reach,
                            *m_dispatcher, *triangleTest_);
    shape.processAllTriangles(&triangles, lo, hi);
}

btCollisionAlgorithm* BoxFaceAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The static_assert near the top keeps this request within the pool's block size.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxFaceAlgorithm));
    return new (memory) BoxFaceAlgorithm(info, body0, body1, against_, boxFirst_, triangleTest_);
}

}  // namespace icetag
