#include "platform/physics/LayerPairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ZoneOverlapPass.h"

namespace icetag {

namespace {
const btCollisionObject* proxyObject(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}
// Null when the proxy has no object or the object no record; such proxies pair with nothing.
const PhysicsObject* recordOf(const btBroadphaseProxy* proxy) {
    const btCollisionObject* object = proxyObject(proxy);
    return object ? static_cast<const PhysicsObject*>(object->getUserPointer()) : nullptr;
}
bool holdsOffStatics(const PhysicsObject& body, const PhysicsObject& other) {
    return body.kind == PhysicsObject::Kind::Body && other.kind == PhysicsObject::Kind::Static &&
           !body.body->meetsStaticColliders();
}
}  // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
    const PhysicsObject* a = recordOf(proxy0);
    const PhysicsObject* b = recordOf(proxy1);
    if (!a || !b || a == b) return false;
    if (a->body && a->body == b->body) return false;
    if (ZoneOverlapPass::takes(*a, *b)) return false;
    const bool trigger =
        a->kind == PhysicsObject::Kind::Trigger || b->kind == PhysicsObject::Kind::Trigger;
    if (trigger) {
        if (!a->hasBody() && !b->hasBody()) return false;
    } else if (proxyObject(proxy0)->isStaticOrKinematicObject() &&
               proxyObject(proxy1)->isStaticOrKinematicObject()) {
        return false;  // neither is moved by the simulation
    } else if (holdsOffStatics(*a, *b) || holdsOffStatics(*b, *a)) {
        return false;
    }
    return matrix_.anyCollide(a->layers, b->layers);
}

}  // namespace icetag
