#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/VirtualCamera.h"

namespace icetag {

Camera* Camera::current(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (best == nullptr || c->depth >= best->depth) best = c;
    }
    return best;
}

Camera* Camera::main(Engine& engine) {
    Camera* tagged = nullptr;
    for (Camera* c : engine.FindObjectsOfType<Camera>()) {
        // The last enabled match wins; depth plays no part among tagged cameras.
        if (c->enabled() && c->gameObject().CompareTag("MainCamera")) tagged = c;
    }
    return tagged != nullptr ? tagged : current(engine);
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearPlane = nearClipPlane;
    v.farPlane = farClipPlane;
    // Every camera keeps the engine's top inset clear.
    v.topReserveDp = engine().screenInsets().topDp;
    return v;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const ScreenPoint p = view().worldToScreen(world, screen.x, screen.y);
    // worldToScreen counts rows from the top, so y is flipped: row 100 of a 720-pixel screen
    // becomes 620.
    return {p.pixel.x, screen.y - p.pixel.y, p.depth};
}

Ray Camera::ScreenPointToRay(Vec2 point, Vec2 screen) const {
    const CameraView v = view();
    // Measured in the framed area below the reserved strip.
    const float seen = std::max(1.0f, screen.y - v.reservedPixels(screen.x, screen.y));
    const float ndcX = point.x / screen.x * 2 - 1;
    // A point inside the reserved strip gets a value above 1, so its ray continues the picture
    // upwards.
    const float ndcY = point.y / seen * 2 - 1;
    const float aspect = screen.x / seen;
    // Multiplying by pi / 360 halves the angle and converts degrees to radians in one step.
    const float tanHalf = std::tan(v.verticalFieldOfView(aspect) * 3.14159265f / 360.0f);
    const Vec3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1};
    return {v.position, (v.rotation * local).normalized()};
}

VirtualCamera* Camera::activeVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* vc : engine().FindObjectsOfType<VirtualCamera>()) {
        if (!vc->enabled()) continue;
        // A virtual camera bound to another camera is passed over; one bound to none is open to
        // every camera.
        if (!vc->camera.empty() && vc->camera.get() != this) continue;
        if (best == nullptr || vc->priority >= best->priority) best = vc;
    }
    return best;
}

void Camera::OnEnable() {
    // A camera switched on cuts straight to its virtual camera.
    following_ = nullptr;
    blendFrom_.reset();
}

void Camera::LateUpdate() {
    if (!followVirtualCameras) return;
    VirtualCamera* target = activeVirtualCamera();
    if (target == nullptr) {
        following_ = nullptr;
        return;
    }
    const CameraPose current{transform().position(), transform().rotation(), fieldOfView};
    if (following_.get() != target) {
        // Cut on the first placement and on a jump to somewhere else, blend on every other
        // change of virtual camera.
        if (!following_.empty() && blendSeconds > 0 &&
            distance(current.position, target->pose().position) <= blendRange) {
            blendFrom_ = current;
        } else {
            blendFrom_.reset();
        }
        blendElapsed_ = 0;
        following_ = target;
    }
    CameraPose pose = target->pose();
    if (blendFrom_) {
        blendElapsed_ += static_cast<float>(engine().time().deltaTime());
        pose = CameraPose::blend(*blendFrom_, pose, blendElapsed_ / blendSeconds);
        if (blendElapsed_ >= blendSeconds) blendFrom_.reset();
    }
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    fieldOfView = pose.fieldOfView;
}

}  // namespace icetag
