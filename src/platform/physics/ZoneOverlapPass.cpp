#include "platform/physics/ZoneOverlapPass.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/SphereCapsuleAlgorithm.h"

namespace icetag {

namespace {
// Slack on a body's bounds when picking candidates: its children's bounds, worked out from
// the child poses, may stick out of the compound's by rounding.
constexpr btScalar kSlack = btScalar(0.05);

int proxyId(const PhysicsObject& o) { return o.object->getBroadphaseHandle()->m_uniqueId; }

const btCompoundShape& compoundOf(const PhysicsObject& o) {
    return *static_cast<const btCompoundShape*>(o.object->getCollisionShape());
}
}  // namespace

ZoneOverlapPass::~ZoneOverlapPass() = default;

bool ZoneOverlapPass::isZone(const PhysicsObject& o) {
    // A trigger that moves with a body is never deactivated, so its pairs are tested on
    // every step, as Bullet's dispatch would.
    return o.kind == PhysicsObject::Kind::Trigger && o.body && o.collider && o.object &&
           !o.collider->triggerTagFilter().empty() &&
           o.object->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

bool ZoneOverlapPass::isBody(const PhysicsObject& o) {
    if (o.kind != PhysicsObject::Kind::Body || !o.compound || !o.object) return false;
    const btCollisionShape* shape = o.object->getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = *static_cast<const btCompoundShape*>(shape);
    if (compound.getDynamicAabbTree()) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const int type = compound.getChildShape(i)->getShapeType();
        if (type != CAPSULE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) return false;
    }
    return true;
}

bool ZoneOverlapPass::takes(const PhysicsObject& a, const PhysicsObject& b) {
    return (a.inZonePass && b.inZonePass) && (isZone(a) != isZone(b));
}

void ZoneOverlapPass::add(PhysicsObject& o) {
    if (!enabled_) return;
    if (isZone(o)) {
        o.inZonePass = true;
        zones_.push_back({&o, {}});
    } else if (isBody(o)) {
        o.inZonePass = true;
        bodies_.push_back(&o);
    }
}

void ZoneOverlapPass::remove(PhysicsObject& o) {
    if (!o.inZonePass) return;
    o.inZonePass = false;
    std::erase_if(zones_, [&](const Zone& z) { return z.zone == &o; });
    if (std::erase(bodies_, &o) != 0)
        for (Zone& z : zones_) std::erase_if(z.pairs, [&](const Pair& p) { return p.body == &o; });
    collect();
}

void ZoneOverlapPass::collect() {
    manifolds_.clear();
    pairCount_ = 0;
    for (const Zone& z : zones_) {
        pairCount_ += z.pairs.size();
        for (const Pair& p : z.pairs)
            for (const auto& m : p.children)
                if (m) manifolds_.push_back(m.get());
    }
}

std::unique_ptr<btPersistentManifold> ZoneOverlapPass::manifoldFor(
    const btCollisionDispatcher& dispatcher, const btCollisionObject* body0,
    const btCollisionObject* body1) {
    // As the dispatcher makes them, kept out of its list.
    const bool relative = (dispatcher.getDispatcherFlags() &
                           btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD) != 0;
    const btScalar breaking = relative
                                  ? btMin(body0->getCollisionShape()->getContactBreakingThreshold(
                                              gContactBreakingThreshold),
                                          body1->getCollisionShape()->getContactBreakingThreshold(
                                              gContactBreakingThreshold))
                                  : gContactBreakingThreshold;
    const btScalar processing =
        btMin(body0->getContactProcessingThreshold(), body1->getContactProcessingThreshold());
    return std::make_unique<btPersistentManifold>(body0, body1, 0, breaking, processing);
}

void ZoneOverlapPass::run(btCollisionDispatcher& dispatcher) {
    ++run_;
    if (zones_.empty()) return;  // no pairs either
    const btVector3 slack(kSlack, kSlack, kSlack);
    candidates_.clear();
    btScalar widest = 0;
    for (PhysicsObject* b : bodies_) {
        Candidate& c = candidates_.emplace_back();
        c.body = b;
        b->object->getCollisionShape()->getAabb(b->object->getWorldTransform(), c.min, c.max);
        c.min -= slack;
        c.max += slack;
        widest = std::max(widest, c.max.x() - c.min.x());
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.min.x() < y.min.x(); });

    for (Zone& z : zones_) {
        PhysicsObject& zone = *z.zone;
        const btCollisionObject& zoneObject = *zone.object;
        btVector3 zoneMin, zoneMax;
        zoneObject.getCollisionShape()->getAabb(zoneObject.getWorldTransform(), zoneMin, zoneMax);
        auto it = std::lower_bound(candidates_.begin(), candidates_.end(), zoneMin.x() - widest,
                                   [](const Candidate& c, btScalar x) { return c.min.x() < x; });
        for (; it != candidates_.end() && it->min.x() <= zoneMax.x(); ++it) {
            if (!TestAabbAgainstAabb2(it->min, it->max, zoneMin, zoneMax)) continue;
            PhysicsObject& body = *it->body;
            // The broadphase filter's rules for a trigger and a body.
            if (zone.body == body.body || !matrix_.anyCollide(zone.layers, body.layers)) continue;
            auto pair = std::find_if(z.pairs.begin(), z.pairs.end(),
                                     [&](const Pair& p) { return p.body == &body; });
            if (!dispatcher.needsCollision(&zoneObject, body.object.get())) {
                // Both asleep: Bullet leaves the pair's points as they are.
                if (pair != z.pairs.end()) pair->seen = run_;
                continue;
            }
            if (pair == z.pairs.end()) {
                // Nothing to keep until a child's bounds meet the zone's.
                if (!anyChildMeets(zone, body, zoneMin, zoneMax)) continue;
                pair = z.pairs.insert(z.pairs.end(), Pair{});
                pair->body = &body;
                pair->revision = compoundOf(body).getUpdateRevision();
            }
            pair->seen = run_;
            test(zone, *pair, dispatcher);
        }
        // Pairs whose bounds parted let their manifolds go, as Bullet frees a child's test.
        std::erase_if(z.pairs, [&](const Pair& p) {
            return p.seen != run_ || std::none_of(p.children.begin(), p.children.end(),
                                                  [](const auto& m) { return m != nullptr; });
        });
    }
    collect();
}

bool ZoneOverlapPass::anyChildMeets(const PhysicsObject& zone, const PhysicsObject& body,
                                    const btVector3& zoneMin, const btVector3& zoneMax) {
    const btCompoundShape& shape = compoundOf(body);
    const btTransform& pose = body.object->getWorldTransform();
    for (int i = 0; i < shape.getNumChildShapes(); ++i) {
        const Collider* child = body.colliderAt(i);
        if (!child || !zone.collider->triggerMeets(*child)) continue;
        btVector3 childMin, childMax;
        shape.getChildShape(i)->getAabb(pose * shape.getChildTransform(i), childMin, childMax);
        if (TestAabbAgainstAabb2(childMin, childMax, zoneMin, zoneMax)) return true;
    }
    return false;
}

void ZoneOverlapPass::test(PhysicsObject& zone, Pair& pair, btCollisionDispatcher& dispatcher) {
    const btCollisionObject* zoneObject = zone.object.get();
    const btCollisionObject* bodyObject = pair.body->object.get();
    const btCompoundShape& shape = compoundOf(*pair.body);
    if (shape.getUpdateRevision() != pair.revision) {
        pair.children.clear();
        pair.revision = shape.getUpdateRevision();
    }
    pair.children.resize(static_cast<size_t>(shape.getNumChildShapes()));

    // The pair's bodies in the order of their proxies, as the pair cache keeps them.
    const bool zoneFirst = proxyId(zone) < proxyId(*pair.body);
    const btCollisionObject* object0 = zoneFirst ? zoneObject : bodyObject;
    const btCollisionObject* object1 = zoneFirst ? bodyObject : zoneObject;
    btCollisionObjectWrapper wrap0(nullptr, object0->getCollisionShape(), object0,
                                   object0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrap1(nullptr, object1->getCollisionShape(), object1,
                                   object1->getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper* zoneWrap = zoneFirst ? &wrap0 : &wrap1;
    const btCollisionObjectWrapper* bodyWrap = zoneFirst ? &wrap1 : &wrap0;
    btManifoldResult result(&wrap0, &wrap1);

    // Points kept from the last step are brought up to date before any child adds new ones.
    for (const auto& m : pair.children)
        if (m && m->getNumContacts()) {
            result.setPersistentManifold(m.get());
            result.refreshContactPoints();
            result.setPersistentManifold(nullptr);
        }

    const btScalar margin = result.m_closestPointDistanceThreshold;
    const btVector3 extra(margin, margin, margin);
    btVector3 zoneMin, zoneMax;
    zoneWrap->getCollisionShape()->getAabb(zoneWrap->getWorldTransform(), zoneMin, zoneMax);
    const btTransform& pose = bodyWrap->getWorldTransform();
    const Collider& trigger = *zone.collider;
    for (int i = 0; i < shape.getNumChildShapes(); ++i) {
        auto& manifold = pair.children[static_cast<size_t>(i)];
        const Collider* child = pair.body->colliderAt(i);
        if (!child || !trigger.triggerMeets(*child)) {
            manifold.reset();
            continue;
        }
        const btCollisionShape* childShape = shape.getChildShape(i);
        const btTransform& childLocal = shape.getChildTransform(i);
        const btTransform childPose = pose * childLocal;
        btVector3 childMin, childMax;
        childShape->getAabb(childPose, childMin, childMax);
        const bool overlapping = TestAabbAgainstAabb2(childMin, childMax, zoneMin, zoneMax);
        if (!overlapping) {
            manifold.reset();
            continue;
        }
        if (!TestAabbAgainstAabb2(childMin - extra, childMax + extra, zoneMin, zoneMax)) continue;
        const bool capsule = childShape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
        // A capsule's test keeps the body first, Bullet's sphere-box test the sphere.
        if (!manifold)
            manifold = capsule ? manifoldFor(dispatcher, bodyObject, zoneObject)
                               : manifoldFor(dispatcher, zoneObject, bodyObject);
        btCollisionObjectWrapper childWrap(bodyWrap, childShape, bodyObject, childPose, childLocal,
                                           -1, i);
        if (zoneFirst) {
            result.setBody1Wrap(&childWrap);
            result.setShapeIdentifiersB(-1, i);
        } else {
            result.setBody0Wrap(&childWrap);
            result.setShapeIdentifiersA(-1, i);
        }
        result.setPersistentManifold(manifold.get());
        if (capsule) {
            SphereCapsuleAlgorithm::collide(&childWrap, zoneWrap, false, &result);
        } else {
            btCollisionAlgorithmConstructionInfo info(&dispatcher, 0);
            btSphereBoxCollisionAlgorithm box(manifold.get(), info, &childWrap, zoneWrap, true);
            const btDispatcherInfo unused;
            box.processCollision(&childWrap, zoneWrap, unused, &result);
            // What the test does last for a manifold of its own.
            if (manifold->getNumContacts()) result.refreshContactPoints();
        }
        if (zoneFirst)
            result.setBody1Wrap(bodyWrap);
        else
            result.setBody0Wrap(bodyWrap);
    }
}

}  // namespace icetag
