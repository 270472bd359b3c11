#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vec3 point;
    // Surface normal at the contact, pointing from the other collider towards this one.
    Vec3 normal;
    // Negative while the colliders overlap.
    float separation = 0;
};

// What a component learns about a solid contact. Seen from the receiving side: `collider` is
// the other collider, `thisCollider` the receiver's own.
struct Collision {
    Ref<Collider> collider;
    Ref<Collider> thisCollider;
    // The other collider's body, if it has one.
    Ref<Rigidbody> rigidbody;
    std::vector<ContactPoint> contacts;  // empty when the contact ends
    // Velocity of the other body relative to this one, taken before the step resolved the
    // contact (so a landing reports its impact speed).
    Vec3 relativeVelocity;
    // Total impulse the step applied on this side.
    Vec3 impulse;

    GameObject& gameObject() const;
};

}  // namespace icetag
