#pragma once

namespace icetag {

// How a navigation mesh is built: the agent it is made for, and the voxel grid Recast
// samples the geometry with. Arenas set the agent values as content.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.0f;        // 0: a third of the agent radius
    float cellHeight = 0.1f;
    int tileSize = 48;  // cells per tile side
    int maxObstacles = 128;

    float effectiveCellSize() const { return cellSize > 0 ? cellSize : agentRadius / 3.0f; }
};

}  // namespace icetag
