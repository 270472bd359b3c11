#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class btCollisionShape;

namespace icetag {

class PhysicsWorld;
class Rigidbody;
class ShapeCache;

// Base of every collider. A collider joins the simulation while it is enabled on an active
// object. Solid colliders belong to the nearest Rigidbody on their object or its parents, or
// are static when there is none; triggers report overlaps and never push. Tag and layer are
// the object's.
class Collider : public Component {
  public:
    Collider() { skipFrameCalls(); }
    ~Collider() override;
    void Update() final {}
    void LateUpdate() final {}

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // A trigger that only meets colliders of this tag (empty: every collider). The others
    // pass through it unseen by either side, and cost no contact work. Queries ignore it.
    const std::string& triggerTagFilter() const { return triggerTagFilter_; }
    void setTriggerTagFilter(std::string tag) { triggerTagFilter_ = std::move(tag); }
    // Whether a trigger's events with `other` exist; always true for solid colliders.
    bool triggerMeets(const Collider& other) const {
        return !isTrigger_ || triggerTagFilter_.empty() || other.CompareTag(triggerTagFilter_);
    }
    int layer() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    // The body this collider moves with; null for static colliders.
    Rigidbody* attachedRigidbody() const;

    // Offset of the shape in the object's local space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // Bullet shape for the given world scale of the object, shared through `shapes` where
    // colliders of the same size can share one. Engine-internal.
    virtual std::shared_ptr<btCollisionShape> makeShape(const Vec3& scale,
                                                        ShapeCache& shapes) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Set by the physics world while registered. Engine-internal.
    uint64_t physicsId() const { return physicsId_; }

  protected:
    // A shape parameter changed: the world rebuilds the shape before its next step or query.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    uint64_t physicsId_ = 0;
    uint64_t holder_ = 0;  // the world object that carries this collider
    Rigidbody* attachedBody_ = nullptr;
    bool isTrigger_ = false;
    std::string triggerTagFilter_;
    Vec3 center_;
    // Whether anything on the object or its root hears contacts, as of `heardAt_`.
    mutable uint64_t heardAt_ = ~uint64_t{0};
    mutable bool heard_ = false;
    // The listening components of the object and of its root (null: the object is the
    // root), as of `receiversAt_`.
    mutable uint64_t receiversAt_ = ~uint64_t{0};
    mutable const std::vector<Component*>* ownReceivers_ = nullptr;
    mutable const std::vector<Component*>* rootReceivers_ = nullptr;
};

}  // namespace icetag
