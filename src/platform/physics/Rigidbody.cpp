/*
 * Forwards a scene body's motion requests to its Bullet body, or stores them while it has none.
 * Velocities and forces set early build up in the component's own fields, and handOverTo() passes
 * them on once a Bullet body is made. Setters for mass, drag and flags store the value and tell
 * the world, which does the applying. Kinematic bodies take no velocity, force or torque from here
 * once they are in Bullet, and anything stored for them is dropped at the handover.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ExplosionForce.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace icetag {

// Repeats the guarded removal of OnDisable() for a body destroyed while world_ is still set.
Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

// Null until the world has given this component a record with a Bullet object, so callers test the
// result each time.
btRigidBody* Rigidbody::bullet() const {
    return object_ ? static_cast<btRigidBody*>(object_->object.get()) : nullptr;
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* b = bullet();
    return b ? fromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    btRigidBody* b = bullet();
    if (!b) {
        // Stored even for a kinematic body; handOverTo() decides whether it is used.
        velocity_ = v;
        return;
    }
    if (isKinematic_) return;
    b->setLinearVelocity(toBt(v));
    // Bullet doesn't move sleeping bodies, so without waking it the new velocity would have no
    // effect.
    b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = bullet();
    return b ? fromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    btRigidBody* b = bullet();
    if (!b) {
        angularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    // Bullet takes this velocity as given, so the factor is multiplied in here to keep locked axes
    // still.
    b->setAngularVelocity(toBt(w) * b->getAngularFactor());
    b->activate(true);
}

// Without a world only the field changes.
void Rigidbody::applySettings() {
    if (world_) world_->bodySettingsChanged(*this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    applySettings();
}

void Rigidbody::setMeetsStaticColliders(bool meet) {
    if (meetsStatics_ == meet) return;
    meetsStatics_ = meet;
    applySettings();
}

void Rigidbody::setMass(float m) {
    if (mass_ == m) return;
    mass_ = m;
    applySettings();
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    applySettings();
}

void Rigidbody::setDrag(float d) {
    if (drag_ == d) return;
    drag_ = d;
    applySettings();
}

void Rigidbody::setAngularDrag(float d) {
    if (angularDrag_ == d) return;
    angularDrag_ = d;
    applySettings();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    applySettings();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = bullet();
    // The floor keeps the division by mass below finite when the mass is zero or negative.
    const float mass = mass_ > 1e-4f ? mass_ : 1e-4f;
    if (!b) {
        switch (mode) {
            case ForceMode::Force:
                pendingForce_ += force;
                break;
            case ForceMode::Acceleration:
                pendingForce_ += force * mass;
                break;
            case ForceMode::Impulse:
                // Turned into velocity with the mass of this moment: an impulse of 6 on mass 2
                // adds 3, and a later setMass() doesn't change that.
                velocity_ += force / mass;
                break;
            case ForceMode::VelocityChange:
                velocity_ += force;
                break;
        }
        return;
    }
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(toBt(force * mass));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves; setting a
            // velocity doesn't, so it is done here.
            b->setLinearVelocity(b->getLinearVelocity() + toBt(force) * b->getLinearFactor());
            break;
    }
}

namespace {

void applyTorque(btRigidBody& b, const btVector3& t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration whatever the body's inertia.
            const btVector3 inv = b.getInvInertiaDiagLocal();
            const btMatrix3x3& basis = b.getWorldTransform().getBasis();
            // Vector times matrix multiplies by the transpose, which turns the world torque into
            // the body's axes, where the inertia is diagonal.
            btVector3 local = t * basis;
            // Dividing by the inverse inertia multiplies by the inertia: with an inverse of 0.5, a
            // wanted 3 becomes a torque of 6, which Bullet turns back into 3. An axis with inverse
            // 0 can't turn and gets none.
            for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
            b.applyTorque(basis * local);
            break;
        }
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
}

}  // namespace

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = bullet();
    if (!b) {
        // Torques that depend on the body's inertia wait for the body.
        switch (mode) {
            case ForceMode::Force:
                pendingTorque_ += torque;
                break;
            case ForceMode::Impulse:
                pendingTorqueImpulse_ += torque;
                break;
            case ForceMode::Acceleration:
                pendingAngularAcceleration_ += torque;
                break;
            case ForceMode::VelocityChange:
                angularVelocity_ += torque;
                break;
        }
        return;
    }
    b->activate(true);
    applyTorque(*b, toBt(torque), mode);
}

// Needs `b` to have its mass, inertia and pose already, since the torque modes read them.
void Rigidbody::handOverTo(btRigidBody& b) {
    if (!isKinematic_) {
        // Velocities go first: setting them after the torque impulse would overwrite the spin it
        // adds.
        b.setLinearVelocity(toBt(velocity_));
        b.setAngularVelocity(toBt(angularVelocity_) * b.getAngularFactor());
        b.applyCentralForce(toBt(pendingForce_));
        applyTorque(b, toBt(pendingTorque_), ForceMode::Force);
        applyTorque(b, toBt(pendingTorqueImpulse_), ForceMode::Impulse);
        applyTorque(b, toBt(pendingAngularAcceleration_), ForceMode::Acceleration);
    }
    // Cleared for kinematic bodies too, so that nothing old is applied at a later handover.
    velocity_ = angularVelocity_ = pendingForce_ = Vec3{};
    pendingTorque_ = pendingTorqueImpulse_ = pendingAngularAcceleration_ = Vec3{};
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const Vec3 position = transform().position();
    // A body out of range returns before AddForce() and so isn't woken; one exactly at the radius
    // goes on.
    if (radius > 0 && distance(position, explosionPosition) > radius) return;
    AddForce(explosionForceAt(position, explosionForce, explosionPosition, radius, upwardsModifier),
             mode);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = bullet();
    // False without a Bullet body, and also for one that is only about to fall asleep.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = bullet()) b->activate(true);
}

void Rigidbody::OnEnable() { engine().service<PhysicsWorld>().addBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->removeBody(*this);
}

}  // namespace icetag
