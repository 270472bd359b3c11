#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/CameraPose.h"

namespace icetag {

class Camera;
class CameraTargetGroup;

// A camera placement the drawing Camera takes on while this is the live virtual camera with
// the highest priority (switched by its enabled flag or its object's active flag).
//   follow:      placed at the target plus followOffset (world axes);
//   lookAt:      aimed at the target;
//   targetGroup: aimed at the group's weighted centre from the followOffset direction, backed
//                off far enough to frame every member;
//   none:        the virtual camera object's own pose.
class VirtualCamera : public Component {
  public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Ref<CameraTargetGroup> targetGroup;
    Vec3 followOffset{0, 9, -11};
    float fieldOfView = 60;
    // Room left around a framed group, as a multiple of its extent.
    float framingPadding = 1.25f;
    float minimumDistance = 4;
    // When set, only this camera takes the placement; otherwise whichever camera draws.
    Ref<Camera> camera;

    CameraPose pose() const;
    bool live() const { return isActiveAndEnabled(); }
};

}  // namespace icetag
