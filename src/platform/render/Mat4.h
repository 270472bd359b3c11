#pragma once

#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace icetag {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// Column-major 4x4 matrix, laid out the way glUniformMatrix4fv and instance attributes
// expect it: m[column * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(const Vec3& t);
    static Mat4 scaling(const Vec3& s);
    static Mat4 rotation(const Quat& q);
    // Translation * rotation * scale: the world matrix of a scene object.
    static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
    // View from eye towards target. Scene objects look along +Z with +X on their right, so a
    // camera looking along +Z sees +X on the right of the screen: the view is a mirror of
    // OpenGL's right-handed one, and outward faces appear clockwise on screen.
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up = Vec3::up());
    // The same from an orthonormal camera basis (right, up, forward).
    static Mat4 viewFromBasis(const Vec3& eye, const Vec3& right, const Vec3& up,
                              const Vec3& forward);
    // Vertical field of view in degrees; maps depth to OpenGL's [-1, 1] clip range.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                             float farPlane);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(const Vec4& v) const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const;
    Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
    // General inverse; a singular matrix gives the identity.
    Mat4 inverse() const;
};

}  // namespace icetag
