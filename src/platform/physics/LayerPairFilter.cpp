#include "platform/physics/LayerPairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsObject.h"

namespace icetag {

namespace {
const btCollisionObject* proxyObject(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}
const PhysicsObject* recordOf(const btBroadphaseProxy* proxy) {
    const btCollisionObject* object = proxyObject(proxy);
    return object ? static_cast<const PhysicsObject*>(object->getUserPointer()) : nullptr;
}
}  // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
    const PhysicsObject* a = recordOf(proxy0);
    const PhysicsObject* b = recordOf(proxy1);
    if (!a || !b || a == b) return false;
    if (a->body && a->body == b->body) return false;
    const bool trigger =
        a->kind == PhysicsObject::Kind::Trigger || b->kind == PhysicsObject::Kind::Trigger;
    if (trigger) {
        if (!a->hasBody() && !b->hasBody()) return false;
    } else if (proxyObject(proxy0)->isStaticOrKinematicObject() &&
               proxyObject(proxy1)->isStaticOrKinematicObject()) {
        return false;  // neither is moved by the simulation
    }
    return matrix_.anyCollide(a->layers, b->layers);
}

}  // namespace icetag
