#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/CameraPose.h"
#include "platform/render/CameraView.h"

namespace icetag {

class Engine;
class VirtualCamera;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// A camera in the scene. Of all active, enabled cameras the one with the highest depth draws
// the frame. In its late tick a camera takes the placement of the live virtual camera with
// the highest priority, blending over blendSeconds of unscaled time when that changes, and
// writes it to its own transform so game code sees where it looks, headless as well.
class Camera : public Component {
  public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 500;
    float depth = 0;
    bool followVirtualCameras = true;
    float blendSeconds = 0.7f;
    // A change of virtual camera to one farther away than this cuts: a blend would fly
    // through empty sky from one place to the other.
    float blendRange = 60;

    // The camera that draws: highest depth among active, enabled ones, later ones winning
    // ties. Null when there is none.
    static Camera* current(Engine& engine);
    // The current camera tagged "MainCamera", else current().
    static Camera* main(Engine& engine);

    CameraView view() const;
    // Screen points in pixels with the origin at the bottom left, as the input reports them.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screen) const;
    Ray ScreenPointToRay(Vec2 point, Vec2 screen) const;

    // The live virtual camera this camera follows now, if any.
    VirtualCamera* activeVirtualCamera() const;
    bool blending() const { return blendElapsed_ < blendSeconds && blendFrom_.has_value(); }

    void OnEnable() override;
    void LateUpdate() override;

  private:
    Ref<VirtualCamera> following_;
    std::optional<CameraPose> blendFrom_;
    float blendElapsed_ = 0;
};

}  // namespace icetag
