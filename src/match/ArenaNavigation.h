#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/TriangleMesh.h"

namespace icetag {

class NavMesh;

// Sits on an arena's root: when the arena is shown (the director builds it), the arena's
// navigation mesh is built from its walkable geometry and handed to the navigation world,
// which keeps one mesh, that of the arena being played.
class ArenaNavigation : public Component {
  public:
    // The agent every arena is built for: the characters' size and step.
    static NavMeshSettings ArenaSettings();

    std::shared_ptr<const TriangleMesh> geometry;
    std::vector<NavBlockedVolume> blocked;
    NavMeshSettings settings = ArenaSettings();

    std::unique_ptr<NavMesh> Build() const;
    void OnEnable() override;
};

}  // namespace icetag
