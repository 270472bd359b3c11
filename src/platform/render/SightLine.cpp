#include "platform/render/SightLine.h"

#include <algorithm>
#include <cmath>

namespace icetag {

bool BlocksSight(const Mat4& model, MeshKind kind, const Vec3& eye, const Vec3& target) {
    // Far from the segment's bounding sphere: no need for the exact test.
    const Vec3 centre = model.translationPart();
    float reach = 0;
    for (int c = 0; c < 3; ++c)
        reach += Vec3{model.at(0, c), model.at(1, c), model.at(2, c)}.length();
    const Vec3 mid = (eye + target) * 0.5f;
    if ((centre - mid).length() > reach + (target - eye).length() * 0.5f) return false;

    const Mat4 toLocal = model.inverse();
    const Vec3 a = toLocal.transformPoint(eye), b = toLocal.transformPoint(target);
    const float half[3] = {0.5f, kind == MeshKind::Capsule ? 1.0f : 0.5f, 0.5f};
    const auto inside = [&](const Vec3& p) {
        return std::fabs(p.x) <= half[0] && std::fabs(p.y) <= half[1] && std::fabs(p.z) <= half[2];
    };
    // What surrounds the camera or the target (a room, a trigger box) is not in between.
    if (inside(a) || inside(b)) return false;
    const float from[3] = {a.x, a.y, a.z}, along[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(along[i]) < 1e-7f) {
            if (std::fabs(from[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - from[i]) / along[i], t1 = (half[i] - from[i]) / along[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace icetag
