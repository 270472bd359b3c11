#include "app/SeekerAwareness.h"

#include <algorithm>

namespace icetag {

Vec2 SeekerAwareness::steer(const Vec3& me, const std::optional<Vec3>& seeker, Vec2 run) const {
    if (!seeker) return run;
    const Vec2 away{me.x - seeker->x, me.z - seeker->z};
    const double gap = away.length();
    const double radius = noticeRadius();
    if (gap >= radius || gap < 1e-4) return run;
    const float weight =
        static_cast<float>(std::min(1.0, (0.5 + 1.5 * skill_) * (1 - gap / radius)));
    const Vec2 blended = run * (1 - weight) + away * (weight / static_cast<float>(gap));
    const float length = blended.length();
    // Straight at the seeker and turned by half: aside, rather than standing still.
    if (length < 1e-3f) return Vec2{-away.y, away.x} * (1 / static_cast<float>(gap));
    return blended * (1 / length);
}

}  // namespace icetag
