#include "platform/physics/PhysicsObject.h"

#include "platform/physics/Rigidbody.h"

namespace icetag {

Collider* PhysicsObject::colliderAt(int childIndex) const {
    if (kind != Kind::Body) return collider;
    if (!compound) return children.empty() ? nullptr : children.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
    return children[childIndex];
}

bool PhysicsObject::isDynamic() const { return kind == Kind::Body && body && !body->isKinematic(); }

}  // namespace icetag
