#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ForceMode.h"

class btRigidBody;

namespace icetag {

class PhysicsWorld;
class PhysicsObject;

// A simulated body on a scene object. Non-kinematic bodies are moved by the simulation, which
// writes their pose back to the object; kinematic bodies follow their object's transform and
// push others. Writing the object's position teleports the body. The solid colliders on the
// object and on children without a body of their own make up its shape; its centre of mass is
// the object's origin.
class Rigidbody final : public Component {
  public:
    Rigidbody() { skipFrameCalls(); }
    ~Rigidbody() override;
    void Update() final {}
    void LateUpdate() final {}

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& w);

    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    float mass() const { return mass_; }
    void setMass(float m);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Linear and angular damping per second.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // Keeps the body upright: the simulation never rotates it.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Off for a body its owner holds in place inside scenery (an arm turning through its post):
    // it still meets moving bodies and triggers, but not static colliders, which could only
    // push it out and cost a deep contact every step.
    bool meetsStaticColliders() const { return meetsStatics_; }
    void setMeetsStaticColliders(bool meet);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition` that falls off linearly to nothing at `radius`
    // (radius 0: full strength everywhere). Bodies farther than `radius` are left alone. The
    // direction is taken from a centre `upwardsModifier` below the explosion, which lifts the
    // push; distance is measured from the real centre.
    void AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    // Engine-internal: the world's record while registered.
    PhysicsObject* physicsObject() const { return object_; }

  private:
    friend class PhysicsWorld;
    btRigidBody* bullet() const;
    void applySettings();
    // Gives what was set while the body had no Bullet body to `b`, just made.
    void handOverTo(btRigidBody& b);

    PhysicsWorld* world_ = nullptr;
    PhysicsObject* object_ = nullptr;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool meetsStatics_ = true;
    // Held while the body has no Bullet body (it gets one when the world next applies its
    // changes); handed over then.
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 pendingForce_;
    Vec3 pendingTorque_;
    Vec3 pendingTorqueImpulse_;
    Vec3 pendingAngularAcceleration_;
};

}  // namespace icetag
