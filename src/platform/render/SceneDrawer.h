#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/render/MeshInstance.h"

namespace icetag {

class Engine;
class GlRenderer;

// Hands the scene's render components to the renderer: every enabled MeshRenderer, Decal,
// LineRenderer and ParticleSystem of an active object, seen from Camera::current().
class SceneDrawer {
  public:
    // Height of the ground below a point, when something (physics) can tell.
    using GroundProbe = std::function<std::optional<float>(const Vec3&)>;

    void setGroundProbe(GroundProbe probe) { probe_ = std::move(probe); }

    // Begins the renderer's frame and draws the scene; returns the view used, or nullopt
    // (the frame is only cleared) when no camera is active.
    std::optional<CameraView> draw(Engine& engine, GlRenderer& renderer, int width, int height);

  private:
    GroundProbe probe_;
    std::vector<MeshInstance> scratch_;
};

}  // namespace icetag
