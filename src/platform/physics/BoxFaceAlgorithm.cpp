#include "platform/physics/BoxFaceAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>

#include "platform/physics/BoxFaceContacts.h"

namespace icetag {

// The dispatcher's pool hands out blocks the size of Bullet's largest algorithms.
static_assert(sizeof(BoxFaceAlgorithm) <= sizeof(btConvexConvexAlgorithm));

BoxFaceAlgorithm::BoxFaceAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                   const btCollisionObjectWrapper* box,
                                   const btCollisionObjectWrapper* other, Against against,
                                   btCollisionAlgorithmCreateFunc* fallback)
    : btActivatingCollisionAlgorithm(info, box, other), against_(against), fallbackFunc_(fallback) {
    manifold_ = info.m_manifold;
    if (against_ == Against::Box && !manifold_ &&
        m_dispatcher->needsCollision(box->getCollisionObject(), other->getCollisionObject())) {
        manifold_ =
            m_dispatcher->getNewManifold(box->getCollisionObject(), other->getCollisionObject());
        ownManifold_ = true;
    }
}

BoxFaceAlgorithm::~BoxFaceAlgorithm() {
    if (fallback_) {
        fallback_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(fallback_);
    }
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxFaceAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

bool BoxFaceAlgorithm::applyFaceContacts(const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1,
                                         btManifoldResult* result) {
    if (result->m_closestPointDistanceThreshold > 0) return false;  // a closest-points query
    const btScalar reach = manifold_->getContactBreakingThreshold();
    const auto& box0 = *static_cast<const btBoxShape*>(body0->getCollisionShape());
    FaceContacts contacts;
    // Contact points follow the manifold's first body; normals point from its second.
    if (against_ == Against::Triangle) {
        const auto& triangle = *static_cast<const btTriangleShape*>(body1->getCollisionShape());
        const btTransform& pose = body1->getWorldTransform();
        const btVector3 corners[3] = {pose(triangle.m_vertices1[0]), pose(triangle.m_vertices1[1]),
                                      pose(triangle.m_vertices1[2])};
        if (!boxOnTriangle(box0, body0->getWorldTransform(), corners, triangle.getMargin(), reach,
                           contacts))
            return false;
        for (int i = 0; i < contacts.count; ++i)
            result->addContactPoint(contacts.normal,
                                    contacts.corners[i] - contacts.normal * contacts.depths[i],
                                    contacts.depths[i]);
        return true;
    }
    const auto& box1 = *static_cast<const btBoxShape*>(body1->getCollisionShape());
    result->setPersistentManifold(manifold_);
    if (boxOnBox(box0, body0->getWorldTransform(), box1, body1->getWorldTransform(), reach,
                 contacts)) {
        for (int i = 0; i < contacts.count; ++i)
            result->addContactPoint(contacts.normal,
                                    contacts.corners[i] - contacts.normal * contacts.depths[i],
                                    contacts.depths[i]);
    } else if (boxOnBox(box1, body1->getWorldTransform(), box0, body0->getWorldTransform(), reach,
                        contacts)) {
        // Box 1's corners on box 0's side: the points are on box 1 already.
        for (int i = 0; i < contacts.count; ++i)
            result->addContactPoint(-contacts.normal, contacts.corners[i], contacts.depths[i]);
    } else {
        return false;
    }
    result->refreshContactPoints();
    return true;
}

void BoxFaceAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo& dispatchInfo,
                                        btManifoldResult* result) {
    if (!manifold_) return;
    if (applyFaceContacts(body0, body1, result)) return;
    if (!fallback_) {
        btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
        info.m_manifold = manifold_;
        if (against_ == Against::Triangle) {
            fallback_ = fallbackFunc_->CreateCollisionAlgorithm(info, body0, body1);
        } else {
            // Bullet's own maker would give it a manifold of its own.
            void* memory =
                m_dispatcher->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
            fallback_ = new (memory) btBoxBoxCollisionAlgorithm(manifold_, info, body0, body1);
        }
    }
    fallback_->processCollision(body0, body1, dispatchInfo, result);
    // Bullet's box-box test refreshes only a manifold it owns.
    if (against_ == Against::Box) result->refreshContactPoints();
}

btCollisionAlgorithm* BoxFaceAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxFaceAlgorithm));
    return new (memory) BoxFaceAlgorithm(info, body0, body1, against_, fallback_);
}

}  // namespace icetag
