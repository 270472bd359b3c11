#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/MeshInstance.h"

namespace icetag {

class Engine;
class GlRenderer;
class MeshRenderer;

// Hands the scene's render components to the renderer: every enabled MeshRenderer, MeshBatch,
// Decal, LineRenderer and ParticleSystem of an active object, seen from Camera::current(). Meshes
// between the camera and an OcclusionFocus near the player fade to see-through and back.
class SceneDrawer {
  public:
    // Height of the ground below a point, when something (physics) can tell.
    using GroundProbe = std::function<std::optional<float>(const Vec3&)>;

    void setGroundProbe(GroundProbe probe) { probe_ = std::move(probe); }

    // Begins the renderer's frame and draws the scene; returns the view used, or nullopt
    // (the frame is only cleared) when no camera is active.
    std::optional<CameraView> draw(Engine& engine, GlRenderer& renderer, int width, int height);

  private:
    // How opaque a mesh is drawn now: 1 unless it stands or stood in the line of sight.
    float fadeOf(const MeshRenderer& mesh, const Mat4& model, float delta);

    GroundProbe probe_;
    std::vector<MeshInstance> scratch_;
    // From the camera to the points kept in sight, this frame.
    std::vector<std::pair<Vec3, Vec3>> sights_;
    std::unordered_map<const MeshRenderer*, float> fades_;
};

}  // namespace icetag
