/*
 * Computes the centre and reach of a set of weighted objects. hasTargets, centre and extent all go
 * through forEachLive, so they agree on who counts: members that are gone, inactive or without
 * positive weight are skipped. Those whose object is gone stay stored until members() erases them.
 */
#include "platform/render/CameraTargetGroup.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace icetag {

template <class F>
void CameraTargetGroup::forEachLive(F&& f) const {
    for (const Member& m : members_) {
        GameObject* object = m.target.get();
        if (object != nullptr && object->activeInHierarchy() && m.weight > 0) f(*object, m);
    }
}

void CameraTargetGroup::AddMember(GameObject& target, float weight, float radius) {
    for (Member& m : members_) {
        if (m.target.get() == &target) {
            m.weight = weight;
            m.radius = radius;
            return;
        }
    }
    members_.push_back({Ref<GameObject>(target), weight, radius});
}

void CameraTargetGroup::RemoveMember(GameObject& target) {
    std::erase_if(members_, [&](const Member& m) { return m.target.get() == &target; });
}

const std::vector<CameraTargetGroup::Member>& CameraTargetGroup::members() {
    std::erase_if(members_, [](const Member& m) { return !m.target; });
    return members_;
}

bool CameraTargetGroup::hasTargets() const {
    bool any = false;
    forEachLive([&](GameObject&, const Member&) { any = true; });
    return any;
}

Vec3 CameraTargetGroup::centre() const {
    Vec3 sum;
    float weights = 0;
    forEachLive([&](GameObject& object, const Member& m) {
        sum += object.transform().position() * m.weight;
        weights += m.weight;
    });
    // Only positive weights were summed, so zero means nobody took part. Weights 1 and 3 at x = 0
    // and x = 4 give 12 / 4 = 3.
    return weights > 0 ? sum / weights : transform().position();
}

float CameraTargetGroup::extent() const {
    const Vec3 c = centre();
    float extent = 0;
    forEachLive([&](GameObject& object, const Member& m) {
        // Weight moves the centre but does not scale the reach: a member 5 away with radius 2
        // needs 7.
        extent = std::max(extent, distance(object.transform().position(), c) + m.radius);
    });
    return extent;
}

}  // namespace icetag
