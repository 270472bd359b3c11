/*
 * Works out where a virtual camera stands and looks. An active target group with targets decides
 * the whole pose; otherwise follow sets the position, then lookAt aims from there, each falling
 * back on the object's own transform.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/render/CameraTargetGroup.h"

namespace icetag {

CameraPose VirtualCamera::pose() const {
    CameraPose out{transform().position(), transform().rotation(), fieldOfView};
    CameraTargetGroup* group = targetGroup.get();
    if (group != nullptr && group->isActiveAndEnabled() && group->hasTargets()) {
        const Vec3 centre = group->centre();
        const float halfFov = fieldOfView * std::numbers::pi_v<float> / 360.0f;
        const float framed = group->extent() * framingPadding / std::tan(halfFov);
        // With a 60 degree view, extent 4 and padding 1.25, framed is 5 / tan 30°, about 8.66; the
        // default offset, about 14.2 long, then wins.
        const float distance = std::max(
            {framed, minimumDistance, followOffset.length() > 0 ? followOffset.length() : 0});
        Vec3 direction = followOffset.normalized();
        if (direction.sqrLength() == 0) direction = -(transform().forward());
        out.position = centre + direction * distance;
        out.rotation = Quat::lookRotation(centre - out.position);
        return out;
    }
    if (GameObject* target = follow.get()) {
        out.position = target->transform().position() + followOffset;
    }
    if (GameObject* target = lookAt.get()) {
        const Vec3 towards = target->transform().position() - out.position;
        // Skipped when the points nearly coincide, as no direction exists.
        if (towards.sqrLength() > 1e-8f) out.rotation = Quat::lookRotation(towards);
    }
    return out;
}

}  // namespace icetag
