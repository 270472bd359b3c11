#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/LayerMask.h"

namespace icetag {

class PhysicsWorld;

// Heights of the fixed ground under a grid of small square cells, one downward ray per cell
// from a ceiling, asked for in batches and kept: for many small things touching the ground of
// a small area for a short while (shatter pieces), so the world is asked once per cell rather
// than once per thing and step. Moving bodies are not ground.
class GroundCells {
  public:
    // Where a ray down from the ceiling finds nothing.
    static constexpr float kNoGround = -std::numeric_limits<float>::infinity();

    GroundCells(float cellSize, float ceiling, LayerMask layers)
        : cellSize_(cellSize), ceiling_(ceiling), layers_(layers) {}

    int64_t cellAt(float x, float z) const;
    // Queues the cell for the next fetch() unless it is known or queued already.
    void want(int64_t cell);
    // Casts the queued cells' rays, all after one sync of the world.
    void fetch(PhysicsWorld& physics);
    // A fetched cell's height (the top of the highest solid below the ceiling).
    float heightOf(int64_t cell) const;
    size_t knownCells() const { return heights_.size(); }

  private:
    float cellSize_;
    float ceiling_;
    LayerMask layers_;
    std::unordered_map<int64_t, float> heights_;
    std::vector<int64_t> queued_;
};

}  // namespace icetag
