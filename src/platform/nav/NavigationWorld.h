#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Vec3.h"
#include "platform/nav/NavPath.h"

class dtCrowd;
struct dtCrowdAgent;

namespace icetag {

class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;

// Holds the current arena's navigation mesh, its obstacles and a Detour crowd that moves the
// enabled agents. Each frame it re-carves tiles for obstacles that changed, then moves the
// agents by scaled time (nothing moves while the time scale is 0) and writes their objects'
// transforms.
class NavigationWorld : public EngineService {
  public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;

    int stepOrder() const override { return 10; }
    void step(double scaledDelta) override;
    void beforeSceneUnload() override;

    // Replaces the mesh; agents and obstacles move over to the new one.
    void setNavMesh(std::unique_ptr<NavMesh> mesh);
    NavMesh* navMesh() const { return mesh_.get(); }

    NavPath CalculatePath(const Vec3& from, const Vec3& to) const;
    std::optional<Vec3> SamplePosition(const Vec3& position, float maxDistance) const;

    // Registration and agent control (engine-internal; components call these).
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);
    void obstacleChanged(NavMeshObstacle& obstacle);
    bool requestDestination(NavMeshAgent& agent);
    void stopAgent(NavMeshAgent& agent);
    void updateAgentParameters(NavMeshAgent& agent);
    void placeAgent(NavMeshAgent& agent, const Vec3& position);
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& agent) const;

    size_t agentCount() const { return agents_.size(); }

  private:
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    void rebuildCrowd();
    void joinCrowd(NavMeshAgent& agent, const Vec3& position);
    void leaveCrowd(NavMeshAgent& agent);
    void placeObstacle(NavMeshObstacle& obstacle);
    void syncObstacles();
    void moveAgents(float dt);

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int crowdCapacity_ = 0;
    std::vector<NavMeshAgent*> agents_;  // registered, in registration order
    std::vector<NavMeshObstacle*> obstacles_;
    bool obstaclesDirty_ = false;
};

}  // namespace icetag
