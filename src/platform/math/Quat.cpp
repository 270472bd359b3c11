/*
 * Implements rotations as unit quaternions: building them from an axis, Euler angles or a view
 * direction, combining and blending them, and turning them back into angles. The formulas assume
 * unit length, so results that could drift from it are normalized. A quaternion and its negation
 * stand for the same rotation, which blending and comparison both allow for.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icetag {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    // Adding 360 to a tiny negative angle can round to 360 itself, so values this close to a full
    // turn become 0.
    if (d >= 359.9999f) d = 0;
    return d;
}
}  // namespace

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.normalized();
    // Quaternions hold half the angle: 90 degrees about up gives about (0, 0.707, 0, 0.707).
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(const Vec3& d) {
    // The rightmost factor acts on a vector first. eulerAngles() inverts exactly this order, so
    // the two must change together.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) *
           angleAxis(d.z, Vec3::forward());
}

Quat Quat::lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 f = forwardIn.normalized();
    if (f.sqrLength() < 1e-12f) return identity();
    Vec3 r = cross(upIn, f);
    // The cross product vanishes when up is parallel to forward. Looking straight up with the
    // default up falls back to world forward and gets r = (-1, 0, 0); if that is parallel too,
    // world right is used.
    if (r.sqrLength() < 1e-10f) r = cross(Vec3::forward(), f);
    if (r.sqrLength() < 1e-10f) r = Vec3::right();
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    Quat q;
    float trace = m00 + m11 + m22;
    // Each branch takes the root for a component that is large enough, so s never comes near zero
    // as a divisor. Facing (0, 0, -1) has trace -1 and m11 largest, so s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& bIn, float t) {
    t = std::clamp(t, 0.f, 1.f);
    Quat b = bIn;
    float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating one end keeps its rotation but makes the blend take the shorter way round.
    if (c < 0) {
        c = -c;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sin(theta) approaches zero, so a normalized straight blend
    // replaces the division.
    if (c > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(c);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    // Rotates without building a matrix; this holds for unit quaternions only.
    Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ax = std::asin(sinX);
    float ay, az;
    if (std::fabs(sinX) < 0.9999f) {
        ay = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        az = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis. Roll is
        // set to 0 and yaw carries both: euler(90, 30, 10) reads back as about (90, 20, 0).
        ay = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        az = 0;
    }
    return {wrapDegrees(ax * kRadToDeg), wrapDegrees(ay * kRadToDeg), wrapDegrees(az * kRadToDeg)};
}

bool Quat::approxEqual(const Quat& o, float eps) const {
    // The absolute value makes q and -q equal. The cosine is of half the angle between them, so
    // the default eps accepts rotations up to about 1.6 degrees apart.
    float c = std::fabs(x * o.x + y * o.y + z * o.z + w * o.w);
    return c > 1.f - eps;
}

}  // namespace icetag
