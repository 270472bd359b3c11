/*
 * Answers path and nearest-point queries on a Detour mesh and carves obstacles out of it. World
 * positions are raised by heightBias_ on the way in and lowered again on the way out. Obstacle
 * calls queue requests with the tile cache, and update() works them into the mesh that later
 * queries see. The constructor leaves mesh_, cache_ and query_ empty, so they must be filled
 * before any query or obstacle call.
 */
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace icetag {

namespace {
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// Bounds update(), so it returns even if the cache never reports itself up to date.
constexpr int kMaxUpdateRounds = 4096;
}  // namespace

NavMesh::NavMesh(const NavMeshSettings& settings)
    : settings_(settings), heightBias_(settings.cellHeight) {
    // Detour admits a polygon when it shares a flag with the include mask, so one with no flags at
    // all is still left out.
    filter_.setIncludeFlags(0xffff);
    filter_.setExcludeFlags(0);
}

// Members are destroyed in reverse order of declaration, so the query and the cache go before the
// mesh, and while allocator_, compressor_ and meshProcess_ still exist.
NavMesh::~NavMesh() = default;

Vec3 NavMesh::searchExtents() const {
    // These are half sizes of the search box. An agent radius of 0.5 gives 2 across; a radius of 1
    // gives 4.
    const float across = std::max(2.0f, settings_.agentRadius * 4);
    return {across, std::max(2.0f, settings_.agentHeight), across};
}

dtPolyRef NavMesh::nearestPoly(const Vec3& position, Vec3* nearest) const {
    const Vec3 ext = searchExtents();
    const Vec3 at = toMesh(position);
    dtPolyRef ref = 0;
    float pt[3] = {at.x, at.y, at.z};
    query_->findNearestPoly(&at.x, &ext.x, &filter_, &ref, pt);
    // `nearest` is left untouched when no polygon is found, so test the returned reference first.
    if (nearest && ref) *nearest = {pt[0], pt[1], pt[2]};
    return ref;
}

std::optional<Vec3> NavMesh::samplePosition(const Vec3& position, float maxDistance) const {
    const Vec3 ext{maxDistance, maxDistance, maxDistance};
    const Vec3 at = toMesh(position);
    dtPolyRef ref = 0;
    float pt[3];
    query_->findNearestPoly(&at.x, &ext.x, &filter_, &ref, pt);
    if (!ref) return std::nullopt;
    return toWorld({pt[0], pt[1], pt[2]});
}

NavPath NavMesh::calculatePath(const Vec3& from, const Vec3& to) const {
    NavPath path;
    Vec3 start, end;
    const dtPolyRef startRef = nearestPoly(from, &start);
    const dtPolyRef endRef = nearestPoly(to, &end);
    // With either end off the mesh, the path goes back as it was constructed, with no corners
    // added.
    if (!startRef || !endRef) return path;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter_,
                                             polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    // A route of more than kMaxPathPolys polygons is cut off and so doesn't end in endRef, which
    // makes it partial as well.
    const bool partial =
        polys[polyCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (partial) {
        float closest[3];
        // The corridor stops short of the goal, so the path ends at the point of its last polygon
        // nearest to the goal.
        query_->closestPointOnPoly(polys[polyCount - 1], &end.x, closest, nullptr);
        end = {closest[0], closest[1], closest[2]};
    }

    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys.data(), polyCount, corners.data(), nullptr,
                             nullptr, &cornerCount, kMaxCorners, 0);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(toWorld({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]}));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

NavObstacleId NavMesh::addObstacle(const std::function<dtStatus(dtObstacleRef*)>& add) {
    dtObstacleRef ref = 0;
    dtStatus status = add(&ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        update();  // the request queue is full: work it off and try again
        status = add(&ref);
    }
    // 0 means no obstacle was added, and removeObstacle() ignores it, so a failed result can be
    // passed on.
    return dtStatusFailed(status) ? 0 : ref;
}

NavObstacleId NavMesh::addBoxObstacle(const Vec3& center, const Vec3& halfExtents,
                                      float yawDegrees) {
    const float r = settings_.agentRadius;
    // Growing by the agent radius keeps the agent's centre that far from the box: a half width of
    // 1 with radius 0.5 cuts 1.5. The extra height makes up for the raised centre, so the bottom
    // stays at its original level.
    const Vec3 grown{halfExtents.x + r, halfExtents.y + heightBias_, halfExtents.z + r};
    const float yaw = yawDegrees * std::numbers::pi_v<float> / 180.0f;
    const Vec3 at = toMesh(center);
    return addObstacle(
        [&](dtObstacleRef* ref) { return cache_->addBoxObstacle(&at.x, &grown.x, yaw, ref); });
}

NavObstacleId NavMesh::addCylinderObstacle(const Vec3& bottomCenter, float radius, float height) {
    const float grown = radius + settings_.agentRadius;
    const Vec3 at = bottomCenter;  // reaching one cell higher covers the raised surface
    return addObstacle([&](dtObstacleRef* ref) {
        return cache_->addObstacle(&at.x, grown, height + heightBias_, ref);
    });
}

void NavMesh::removeObstacle(NavObstacleId id) {
    if (!id) return;
    // A full queue refuses the removal, so pending requests are worked off and it is asked for
    // once more.
    if (dtStatusDetail(cache_->removeObstacle(id), DT_BUFFER_TOO_SMALL)) {
        update();
        cache_->removeObstacle(id);
    }
}

bool NavMesh::update() {
    bool changed = false;
    for (int round = 0; round < kMaxUpdateRounds; ++round) {
        bool upToDate = false;
        // One call rebuilds at most one tile, so an obstacle that spans several needs several
        // rounds.
        cache_->update(0, mesh_.get(), &upToDate);
        if (upToDate) break;
        changed = true;
    }
    return changed;
}

}  // namespace icetag
