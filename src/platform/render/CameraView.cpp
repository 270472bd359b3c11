/*
 * Turns a camera's placement and lens into matrices, screen positions and depths. The projection
 * for a screen size takes the reserved strip off the height, builds the perspective for the
 * remaining shape through projection(aspect) and squeezes it into the lower part of the screen.
 * worldToScreen uses that same matrix, so its pixels match the drawn picture.
 */
#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/DensityPixels.h"

namespace icetag {

Mat4 CameraView::view() const {
    return Mat4::viewFromBasis(position, rotation * Vec3::right(), rotation * Vec3::up(),
                               forward());
}

float CameraView::verticalFieldOfView(float aspect) const {
    constexpr float kFramedAspect = 16.0f / 9.0f;
    constexpr float kWidest = 90;
    constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
    // A lens already at or past the limit must leave here, since the min below would narrow it.
    if (aspect <= 0 || aspect >= kFramedAspect || fieldOfView >= kWidest) return fieldOfView;
    // Holds the horizontal tangent at its 16:9 value: 60 degrees at 4:3 gives 0.577 * 1.778 /
    // 1.333 = 0.77, about 75 degrees.
    const float keptSides = std::tan(fieldOfView * kRadians / 2) * kFramedAspect / aspect;
    return std::min(kWidest, 2 * std::atan(keptSides) / kRadians);
}

Mat4 CameraView::projection(float aspect) const {
    const float shape = aspect > 0 ? aspect : 1.0f;
    return Mat4::perspective(verticalFieldOfView(shape), shape, nearPlane, farPlane);
}

float CameraView::reservedPixels(float width, float height) const {
    // The cap at half the height keeps the framed area from vanishing on small screens.
    return std::clamp(topReserveDp * pixelsPerDp({width, height}), 0.0f, height / 2);
}

Mat4 CameraView::projection(float width, float height) const {
    const float seen = height - reservedPixels(width, height);
    Mat4 p = projection(width / std::max(seen, 1.0f));
    if (seen >= height) return p;
    // Squeeze the picture into the lower `a` of the screen: y' = a y + (a - 1) w.
    const float a = seen / height;
    for (int column = 0; column < 4; ++column)
        p.at(1, column) = a * p.at(1, column) + (a - 1) * p.at(3, column);
    return p;
}

ScreenPoint CameraView::worldToScreen(const Vec3& world, float width, float height) const {
    const Mat4 viewProjection = projection(width, height) * view();
    const Vec4 clip = viewProjection * Vec4{world.x, world.y, world.z, 1};
    ScreenPoint out;
    out.depth = dot(world - position, forward());
    out.inFront = clip.w > 1e-5f;
    // Behind the camera, dividing by |w| keeps the point on the side the target lies on.
    const float w = out.inFront ? clip.w : std::max(std::fabs(clip.w), 1e-5f);
    const float ndcX = clip.x / w, ndcY = clip.y / w;
    // Clip space has y up and pixel rows count down, hence the opposite signs: ndcY = 1 is row 0.
    out.pixel = {(ndcX * 0.5f + 0.5f) * width, (0.5f - ndcY * 0.5f) * height};
    return out;
}

float CameraView::ndcDepthAt(float distance) const {
    const float d = std::clamp(distance, nearPlane, farPlane);
    const float a = (farPlane + nearPlane) / (nearPlane - farPlane);
    const float b = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    // Yields -1 at the near plane and 1 at the far plane, rising steeply close to the camera
    // because of the 1 / d term.
    return -a + b / d;
}

CameraView CameraView::lookingAt(const Vec3& position, const Vec3& target, float fieldOfView) {
    CameraView view;
    view.position = position;
    view.rotation = Quat::lookRotation(target - position);
    view.fieldOfView = fieldOfView;
    return view;
}

}  // namespace icetag
