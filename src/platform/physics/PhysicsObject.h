#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Vec3.h"
#include "platform/physics/LayerMask.h"

namespace icetag {

class Collider;
class Rigidbody;

// The physics world's record of one Bullet collision object: a body with its solid colliders,
// a static solid collider, or a trigger volume. Engine-internal.
class PhysicsObject final : public TransformWatcher {
  public:
    enum class Kind { Body, Static, Trigger };

    PhysicsObject(Kind kind, uint64_t id) : kind(kind), id(id) {}
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;
    ~PhysicsObject() = default;

    // Watches `transform` (of the body's object or the collider's); a move queues the id in
    // `moves` once until the world takes it. stopWatching() before the transform goes.
    void watch(Transform& watched, std::vector<uint64_t>& moves);
    void stopWatching();
    void transformMoved() override;
    void clearMoveQueued() { moveQueued_ = false; }

    // The collider a contact point belongs to, from the child index Bullet reports.
    Collider* colliderAt(int childIndex) const;
    // Moved by the simulation.
    bool isDynamic() const;
    // Counts as having a body for the pairing rules (kinematic bodies count).
    bool hasBody() const { return body != nullptr; }

    const Kind kind;
    const uint64_t id;
    Rigidbody* body = nullptr;        // Body: its component; Trigger: the body it moves with
    Collider* collider = nullptr;     // Static and Trigger
    Transform* transform = nullptr;   // of the body's object, or the collider's
    std::vector<Collider*> children;  // Body: compound children by index (null once removed)
    std::vector<uint64_t> triggers;   // Body: trigger objects that move with it
    bool compound = false;
    bool inZonePass = false;  // a zone or a body whose zone pairs Bullet leaves alone
    std::vector<std::shared_ptr<btCollisionShape>> shapes;  // the last one is the object's
    std::unique_ptr<btCollisionObject> object;              // a btRigidBody for bodies
    LayerMask layers = 0;
    uint64_t syncedVersion = ~uint64_t{0};
    Vec3 syncedScale{-1, -1, -1};
    bool shapeDirty = true;
    btVector3 velocityBeforeStep{0, 0, 0};
    // Body: tuning of its layers; 0 and a negative delay take the world's.
    int solverIterations = 0;
    double sleepDelay = -1;

  private:
    std::vector<uint64_t>* moves_ = nullptr;
    bool moveQueued_ = false;
};

}  // namespace icetag
