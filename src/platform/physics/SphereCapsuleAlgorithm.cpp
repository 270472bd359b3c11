#include "platform/physics/SphereCapsuleAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace icetag {

namespace {
// The point of the segment a-b nearest to p.
btVector3 nearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    const btVector3 ab = b - a;
    const btScalar lengthSquared = ab.length2();
    // A segment of almost no length would divide by nearly zero below; either end serves as the
    // nearest point then.
    if (lengthSquared <= SIMD_EPSILON) return a;
    // t runs from 0 at a to 1 at b, and the clamp keeps the result on the segment. For a = (0, -1,
    // 0), b = (0, 1, 0) and p = (3, 5, 0) it is 12 / 4 = 3, clamped to 1, which gives b.
    const btScalar t = std::clamp((p - a).dot(ab) / lengthSquared, btScalar(0), btScalar(1));
    return a + ab * t;
}
}  // namespace

SphereCapsuleAlgorithm::SphereCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               bool sphereFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1), sphereFirst_(sphereFirst) {
    // When the dispatcher rules the pair out, manifold_ stays null: processCollision returns at
    // once and the destructor has nothing to release.
    if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
        manifold_ =
            m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

SphereCapsuleAlgorithm::~SphereCapsuleAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereCapsuleAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void SphereCapsuleAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1,
                                              const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    collide(body0, body1, sphereFirst_, result);
}

void SphereCapsuleAlgorithm::collide(const btCollisionObjectWrapper* body0,
                                     const btCollisionObjectWrapper* body1, bool sphereFirst,
                                     btManifoldResult* result) {
    const btCollisionObjectWrapper* sphereSide = sphereFirst ? body0 : body1;
    const btCollisionObjectWrapper* capsuleSide = sphereFirst ? body1 : body0;
    const auto* sphere = static_cast<const btSphereShape*>(sphereSide->getCollisionShape());
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleSide->getCollisionShape());

    const btTransform& pose = capsuleSide->getWorldTransform();
    btVector3 axis(0, 0, 0);
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 centre = sphereSide->getWorldTransform().getOrigin();
    const btVector3 nearest = nearestOnSegment(pose * -axis, pose * axis, centre);
    const btScalar sphereRadius = sphere->getRadius();
    const btScalar capsuleRadius = capsule->getRadius();

    // As Bullet reports it: the normal points from body 1 towards body 0, the point lies on
    // body 1's surface.
    const btVector3 core0 = sphereFirst ? centre : nearest;
    const btVector3 core1 = sphereFirst ? nearest : centre;
    const btScalar radius1 = sphereFirst ? capsuleRadius : sphereRadius;
    const btVector3 apart = core0 - core1;
    const btScalar length = apart.length();
    if (length > sphereRadius + capsuleRadius + result->m_closestPointDistanceThreshold) {
        result->refreshContactPoints();
        return;
    }
    const btVector3 normal = length > SIMD_EPSILON ? apart / length : btVector3(1, 0, 0);
    result->addContactPoint(normal, core1 + normal * radius1,
                            length - (sphereRadius + capsuleRadius));
    result->refreshContactPoints();
}

btCollisionAlgorithm* SphereCapsuleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereCapsuleAlgorithm));
    return new (memory) SphereCapsuleAlgorithm(info, body0, body1, sphereFirst_);
}

}  // namespace icetag
