/*
 * Ties a collider to the physics world: enabling registers it, disabling or destroying removes it,
 * and setters report real changes through shapeChanged. While world_ is null, changes just stay in
 * the fields.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace icetag {

GameObject& Collision::gameObject() const { return collider->gameObject(); }

Collider::~Collider() {
    // Covers a collider destroyed while still registered, which would leave the world a dangling
    // reference.
    if (world_) world_->removeCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

int Collider::layer() const { return gameObject().layer(); }

const std::string& Collider::tag() const { return gameObject().tag(); }

bool Collider::CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }

Rigidbody* Collider::attachedRigidbody() const {
    // The world settles pending changes first, so the body read next is current.
    if (world_) world_->resolve();
    return attachedBody_;
}

void Collider::setCenter(const Vec3& c) {
    if (center_ == c) return;
    center_ = c;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

void Collider::OnEnable() { engine().service<PhysicsWorld>().addCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace icetag
