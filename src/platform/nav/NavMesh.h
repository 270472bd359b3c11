#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/math/Vec3.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/TileCacheParts.h"

namespace icetag {

using NavObstacleId = uint32_t;

// A built navigation mesh: Detour's tiled mesh, the tile cache that re-carves tiles when
// obstacles come and go, and a query object. Made by NavMeshBuilder.
class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& settings() const { return settings_; }

    // Corners of the shortest path over every area type between the mesh points nearest to
    // `from` and `to`.
    NavPath calculatePath(const Vec3& from, const Vec3& to) const;
    // The mesh point nearest to `position` within `maxDistance` (measured per axis).
    std::optional<Vec3> samplePosition(const Vec3& position, float maxDistance) const;
    // Nearest polygon and point (in mesh space) within the default search box; 0 when none.
    dtPolyRef nearestPoly(const Vec3& position, Vec3* nearest = nullptr) const;

    // Obstacles cut their footprint, grown by the agent radius, out of the mesh. Changes
    // take effect at the next update().
    NavObstacleId addBoxObstacle(const Vec3& center, const Vec3& halfExtents, float yawDegrees);
    NavObstacleId addCylinderObstacle(const Vec3& bottomCenter, float radius, float height);
    void removeObstacle(NavObstacleId id);
    // Rebuilds every tile touched by obstacle changes. True when any tile changed.
    bool update();

    // Recast rounds surfaces up to its height grid, one cell above the geometry on a grid
    // line; the public calls above speak world heights, the Detour objects mesh heights.
    Vec3 toMesh(const Vec3& world) const { return {world.x, world.y + heightBias_, world.z}; }
    Vec3 toWorld(const Vec3& mesh) const { return {mesh.x, mesh.y - heightBias_, mesh.z}; }

    dtNavMesh& detourMesh() { return *mesh_; }
    const dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    Vec3 searchExtents() const;

  private:
    friend class NavMeshBuilder;
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    struct CacheDeleter {
        void operator()(dtTileCache* c) const { dtFreeTileCache(c); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };

    explicit NavMesh(const NavMeshSettings& settings);
    NavObstacleId addObstacle(const std::function<dtStatus(dtObstacleRef*)>& add);

    NavMeshSettings settings_;
    dtTileCacheAlloc allocator_;
    PlainTileCompressor compressor_;
    WalkablePolygons meshProcess_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtTileCache, CacheDeleter> cache_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    float heightBias_ = 0;
};

}  // namespace icetag
