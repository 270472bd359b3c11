#include "platform/physics/CompoundSphereAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsObject.h"

namespace icetag {

namespace {
// The trigger behind a Bullet object when it only meets some colliders, or null.
const Collider* filteringTrigger(const btCollisionObject& object) {
    const auto* record = static_cast<const PhysicsObject*>(object.getUserPointer());
    if (!record || record->kind != PhysicsObject::Kind::Trigger || !record->collider)
        return nullptr;
    return record->collider->triggerTagFilter().empty() ? nullptr : record->collider;
}
}  // namespace

CompoundSphereAlgorithm::CompoundSphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1,
                                                 bool compoundFirst)
    : btActivatingCollisionAlgorithm(info, body0, body1), compoundFirst_(compoundFirst) {
    const btCollisionObjectWrapper* compound = compoundFirst_ ? body0 : body1;
    revision_ =
        static_cast<const btCompoundShape*>(compound->getCollisionShape())->getUpdateRevision();
    makeChildTests(compound, compoundFirst_ ? body1 : body0);
}

CompoundSphereAlgorithm::~CompoundSphereAlgorithm() { dropChildTests(); }

void CompoundSphereAlgorithm::makeChildTests(const btCollisionObjectWrapper* compound,
                                             const btCollisionObjectWrapper* other) {
    const auto* shape = static_cast<const btCompoundShape*>(compound->getCollisionShape());
    children_.resize(shape->getNumChildShapes());
    overlapping_.resize(shape->getNumChildShapes());
    for (int i = 0; i < children_.size(); ++i) {
        // As Bullet makes them: the body's own pose stands in for the child's, which the
        // tests only read when they run.
        btCollisionObjectWrapper child(compound, shape->getChildShape(i),
                                       compound->getCollisionObject(),
                                       compound->getWorldTransform(), -1, i);
        children_[i] =
            m_dispatcher->findAlgorithm(&child, other, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
}

void CompoundSphereAlgorithm::dropChildTests() {
    for (int i = 0; i < children_.size(); ++i)
        if (children_[i]) {
            children_[i]->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(children_[i]);
            children_[i] = nullptr;
        }
}

void CompoundSphereAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    for (int i = 0; i < children_.size(); ++i)
        if (children_[i]) children_[i]->getAllContactManifolds(manifolds);
}

void CompoundSphereAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo& dispatchInfo,
                                               btManifoldResult* result) {
    const btCollisionObjectWrapper* compound = compoundFirst_ ? body0 : body1;
    const btCollisionObjectWrapper* other = compoundFirst_ ? body1 : body0;
    const auto* shape = static_cast<const btCompoundShape*>(compound->getCollisionShape());
    if (shape->getUpdateRevision() != revision_) {
        dropChildTests();
        makeChildTests(compound, other);
        revision_ = shape->getUpdateRevision();
    }
    if (children_.size() == 0) return;

    // Points kept from the last step are brought up to date before any child adds new ones.
    for (int i = 0; i < children_.size(); ++i) {
        if (!children_[i]) continue;
        manifolds_.resize(0);
        children_[i]->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m)
            if (manifolds_[m]->getNumContacts()) {
                result->setPersistentManifold(manifolds_[m]);
                result->refreshContactPoints();
                result->setPersistentManifold(nullptr);
            }
    }

    const btScalar margin = result->m_closestPointDistanceThreshold;
    const btVector3 extra(margin, margin, margin);
    btVector3 otherMin, otherMax;
    other->getCollisionShape()->getAabb(other->getWorldTransform(), otherMin, otherMax);
    const btTransform& pose = compound->getWorldTransform();
    const Collider* trigger = filteringTrigger(*other->getCollisionObject());
    const auto* record =
        static_cast<const PhysicsObject*>(compound->getCollisionObject()->getUserPointer());
    const bool compoundIsBody0 = result->getBody0Internal() == compound->getCollisionObject();
    for (int i = 0; i < children_.size(); ++i) {
        if (trigger && record) {
            // Children the trigger does not meet are not tested, and drop their test.
            const Collider* child = record->colliderAt(i);
            if (!child || !trigger->triggerMeets(*child)) {
                overlapping_[i] = false;
                continue;
            }
        }
        const btCollisionShape* childShape = shape->getChildShape(i);
        const btTransform& childLocal = shape->getChildTransform(i);
        const btTransform childPose = pose * childLocal;
        btVector3 childMin, childMax;
        childShape->getAabb(childPose, childMin, childMax);
        overlapping_[i] = TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax);
        if (!TestAabbAgainstAabb2(childMin - extra, childMax + extra, otherMin, otherMax)) continue;
        btTransform preTransform = childLocal;
        if (compound->m_preTransform) preTransform = preTransform * *compound->m_preTransform;
        btCollisionObjectWrapper child(compound, childShape, compound->getCollisionObject(),
                                       childPose, preTransform, -1, i);
        if (!children_[i])
            children_[i] =
                m_dispatcher->findAlgorithm(&child, other, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        const btCollisionObjectWrapper* saved = nullptr;
        if (compoundIsBody0) {
            saved = result->getBody0Wrap();
            result->setBody0Wrap(&child);
            result->setShapeIdentifiersA(-1, i);
        } else {
            saved = result->getBody1Wrap();
            result->setBody1Wrap(&child);
            result->setShapeIdentifiersB(-1, i);
        }
        children_[i]->processCollision(&child, other, dispatchInfo, result);
        if (compoundIsBody0)
            result->setBody0Wrap(saved);
        else
            result->setBody1Wrap(saved);
    }

    // A child whose bounds no longer meet the sphere's lets its test and manifold go.
    for (int i = 0; i < children_.size(); ++i)
        if (children_[i] && !overlapping_[i]) {
            children_[i]->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(children_[i]);
            children_[i] = nullptr;
        }
}

btCollisionAlgorithm* CompoundSphereAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* compound = compoundFirst_ ? body0 : body1;
    if (static_cast<const btCompoundShape*>(compound->getCollisionShape())->getDynamicAabbTree())
        return general_->CreateCollisionAlgorithm(info, body0, body1);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundSphereAlgorithm));
    return new (memory) CompoundSphereAlgorithm(info, body0, body1, compoundFirst_);
}

}  // namespace icetag
