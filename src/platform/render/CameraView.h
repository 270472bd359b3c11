#pragma once

#include <optional>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/Mat4.h"

namespace icetag {

// A projected point in window pixels (origin top-left, y down).
struct ScreenPoint {
    Vec2 pixel;
    float depth = 0;  // distance along the view direction
    bool inFront = true;
};

// Where a frame is seen from. Like every scene object the camera looks along its local +Z.
struct CameraView {
    Vec3 position{0, 5, -10};
    Quat rotation = Quat::identity();
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 500;
    // A strip this high (density-independent pixels) across the top of the screen is covered
    // by the banner (the engine's top inset): the picture is framed and drawn in the area
    // below it, as if that were the screen; nothing of it is drawn under the strip.
    float topReserveDp = 0;

    Vec3 forward() const { return rotation * Vec3::forward(); }
    // The vertical angle drawn on a screen of this shape: fieldOfView on the wide screens the
    // scenes are framed for, opened up on narrower ones (4:3, portrait) so that they keep the
    // sides of the picture, within a limit.
    float verticalFieldOfView(float aspect) const;
    Mat4 view() const;
    // For a whole screen of that aspect, nothing reserved.
    Mat4 projection(float aspect) const;
    // For a screen of that size, framed below the reserved strip.
    Mat4 projection(float width, float height) const;
    // Pixels of the reserved strip on a screen of that size.
    float reservedPixels(float width, float height) const;
    // Projects a world point. Behind the camera the pixel still lies towards the side the
    // target is on, so an edge arrow can point at it.
    ScreenPoint worldToScreen(const Vec3& world, float width, float height) const;

    // Normalised device depth of a plane this far in front of the camera.
    float ndcDepthAt(float distance) const;

    static CameraView lookingAt(const Vec3& position, const Vec3& target, float fieldOfView = 60);
};

}  // namespace icetag
