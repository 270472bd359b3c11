#pragma once

#include "platform/math/Vec3.h"

namespace icetag {

// Unit quaternion. Euler angles are in degrees, applied Z, then X, then Y (yaw last), which
// is what a game camera or a character's facing expects.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat angleAxis(float degrees, const Vec3& axis);
    static Quat euler(const Vec3& degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    // Rotation whose forward (+Z) points along `forward`, keeping `up` as close as possible.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
    static Quat slerp(const Quat& a, const Quat& b, float t);

    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Vec3 eulerAngles() const;  // degrees in [0, 360)
    bool approxEqual(const Quat& o, float eps = 1e-4f) const;
};

}  // namespace icetag
