#include "match/ArenaNavigation.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationWorld.h"

namespace icetag {

NavMeshSettings ArenaNavigation::ArenaSettings() {
    NavMeshSettings s;
    s.agentRadius = 0.4f;
    s.agentHeight = 1.8f;
    s.agentMaxClimb = 0.35f;
    s.agentMaxSlope = 40;
    s.cellSize = 0.2f;
    s.cellHeight = 0.1f;
    return s;
}

std::unique_ptr<NavMesh> ArenaNavigation::Build() const {
    return NavMeshBuilder::build(*geometry, settings, blocked);
}

void ArenaNavigation::OnEnable() {
    if (geometry) engine().service<NavigationWorld>().setNavMesh(Build());
}

}  // namespace icetag
