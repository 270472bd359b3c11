#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/TriangleMesh.h"

namespace icetag {

// An axis-aligned volume whose ground is never walkable (the inside of a solid block).
struct NavBlockedVolume {
    Vec3 min;
    Vec3 max;
};

// Builds a navigation mesh with Recast from an arena's geometry: floors and ramps up to the
// agent's slope are walkable, steeper triangles (walls) block, and the walkable ground keeps
// the agent radius away from every edge.
class NavMeshBuilder {
  public:
    // Throws std::runtime_error naming the step that failed.
    static std::unique_ptr<NavMesh> build(const TriangleMesh& geometry,
                                          const NavMeshSettings& settings,
                                          const std::vector<NavBlockedVolume>& blocked = {});
};

}  // namespace icetag
