/*
 * Maps contacts back to colliders and queues the object's id when its transform moves.
 */
#include "platform/physics/PhysicsObject.h"

#include "platform/physics/Rigidbody.h"

namespace icetag {

Collider* PhysicsObject::colliderAt(int childIndex) const {
    if (kind != Kind::Body) return collider;
    // Without a compound the child index is ignored and the first collider answers.
    if (!compound) return children.empty() ? nullptr : children.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
    return children[childIndex];
}

bool PhysicsObject::isDynamic() const { return kind == Kind::Body && body && !body->isKinematic(); }

void PhysicsObject::watch(Transform& watched, std::vector<uint64_t>& moves) {
    stopWatching();
    transform = &watched;
    moves_ = &moves;
    watched.watch(*this);
}

void PhysicsObject::stopWatching() {
    // moves_ doubles as the watching flag, so a repeated call does nothing.
    if (!moves_) return;
    transform->unwatch(*this);
    moves_ = nullptr;
}

void PhysicsObject::transformMoved() {
    // The flag holds until clearMoveQueued: ten moves before it still queue one id.
    if (moveQueued_) return;
    moveQueued_ = true;
    moves_->push_back(id);
}

}  // namespace icetag
