#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

// Objects a virtual camera frames together: their weighted centre and an extent that
// covers every member with its radius.
class CameraTargetGroup : public Component {
  public:
    struct Member {
        Ref<GameObject> target;
        float weight = 1;
        float radius = 0;
    };

    // Adding a target already in the group changes its weight and radius.
    void AddMember(GameObject& target, float weight, float radius);
    void RemoveMember(GameObject& target);
    // Members whose object no longer exists are dropped here.
    const std::vector<Member>& members();

    // False when no live member with a positive weight is active.
    bool hasTargets() const;
    // Weighted mean of the members' positions (the group's own position when empty).
    Vec3 centre() const;
    // Distance from the centre that covers every weighted member and its radius.
    float extent() const;

  private:
    template <class F>
    void forEachLive(F&& f) const;

    std::vector<Member> members_;
};

}  // namespace icetag
