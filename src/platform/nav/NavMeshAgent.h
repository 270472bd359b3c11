#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

class NavigationWorld;

// Walks its object along navigation-mesh paths at its speed, keeping it on the mesh, while
// enabled on an active object. A disabled agent does nothing, leaves the transform to physics
// or code, and ignores commands. Moving the object by code while the agent is enabled puts
// the agent where the object now is.
class NavMeshAgent final : public Component {
  public:
    ~NavMeshAgent() override;

    // Plans a path to the mesh point nearest to `target`. False (and no effect) when the
    // agent is disabled or not on the mesh.
    bool SetDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    // Puts the agent (and its object) at the mesh point nearest to `position`, dropping the
    // path. False when disabled or when there is no mesh there.
    bool Warp(const Vec3& position);
    void ResetPath();

    float speed() const { return speed_; }
    void setSpeed(float s);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float a);
    // Degrees per second the object turns to face where it walks.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float a) { angularSpeed_ = a; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float d) { stoppingDistance_ = d; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }

    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    // Along the path to the destination; infinite while the path is being planned.
    float remainingDistance() const;
    Vec3 velocity() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    uint64_t writtenVersion_ = ~uint64_t{0};
    Vec3 destination_;
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool isStopped_ = false;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool updateRotation_ = true;
};

}  // namespace icetag
