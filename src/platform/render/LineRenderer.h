#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/render/MeshInstance.h"

namespace icetag {

// A polyline through `positions`, in world space or, with useWorldSpace off, in the
// object's local space.
class LineRenderer : public Component {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float width = 0.12f;
    Material material{Color{1, 1, 1, 1}, 0.6f, 0, 0};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count) {
        positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    }
    void SetPosition(int index, const Vec3& p);
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
};

}  // namespace icetag
