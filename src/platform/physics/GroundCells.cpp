/*
 * Looks up ground height by grid cell: cellAt turns a position into a key, want queues unknown
 * keys, fetch casts one ray for each, and heightOf reads the result, so fetch must run between
 * want and heightOf.
 */
#include "platform/physics/GroundCells.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace icetag {

namespace {

constexpr float kRayLength = 1000;

int32_t indexOf(int64_t cell, int shift) { return static_cast<int32_t>(cell >> shift); }

}  // namespace

int64_t GroundCells::cellAt(float x, float z) const {
    const auto ix = static_cast<int64_t>(std::floor(x / cellSize_));
    const auto iz = static_cast<int64_t>(std::floor(z / cellSize_));
    // x index in the high half, z in the low: with cells of 0.5, (-0.3, 1.2) gives -1 and 2, and
    // indexOf brings both back with their signs.
    return (ix << 32) | (iz & 0xffffffff);
}

void GroundCells::want(int64_t cell) {
    if (heights_.try_emplace(cell, kNoGround).second) queued_.push_back(cell);
}

void GroundCells::fetch(PhysicsWorld& physics) {
    if (queued_.empty()) return;
    std::vector<Vec3> origins;
    origins.reserve(queued_.size());
    for (int64_t cell : queued_)
        origins.push_back({(static_cast<float>(indexOf(cell, 32)) + 0.5f) * cellSize_, ceiling_,
                           (static_cast<float>(indexOf(cell, 0)) + 0.5f) * cellSize_});
    const auto hits = physics.RaycastStatics(origins, {0, -1, 0}, kRayLength, layers_);
    // A ray that misses leaves the kNoGround set by want, so the cell isn't asked for again.
    for (size_t i = 0; i < queued_.size(); ++i)
        if (hits[i]) heights_[queued_[i]] = hits[i]->point.y;
    queued_.clear();
}

float GroundCells::heightOf(int64_t cell) const {
    const auto it = heights_.find(cell);
    return it == heights_.end() ? kNoGround : it->second;
}

}  // namespace icetag
