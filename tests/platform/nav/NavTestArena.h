#pragma once

#include <memory>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/TriangleMesh.h"

namespace icetag::test {

// A 20 x 20 floor at y = 0 with a 12-unit wall across its middle (z = 0, x in [-6, 6]).
inline TriangleMesh wallArena() {
    TriangleMesh m;
    m.addQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    m.addBox({0, 1, 0}, {12, 2, 1});
    return m;
}

// The floor with a wall right across it, open in two 3-unit gaps: x in [-6.5, -3.5] and
// [3.5, 6.5].
inline TriangleMesh twoGapArena() {
    TriangleMesh m;
    m.addQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    m.addBox({-8.25f, 1, 0}, {3.5f, 2, 1});
    m.addBox({0, 1, 0}, {7, 2, 1});
    m.addBox({8.25f, 1, 0}, {3.5f, 2, 1});
    return m;
}

inline std::unique_ptr<NavMesh> buildMesh(const TriangleMesh& m) {
    NavMeshSettings s;
    s.agentRadius = 0.5f;
    s.agentHeight = 2;
    return NavMeshBuilder::build(m, s);
}

// Where a path crosses the plane z = 0, or NaN when it does not.
inline float crossingX(const std::vector<Vec3>& corners) {
    for (size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        if ((a.z < 0) != (b.z < 0)) return a.x + (b.x - a.x) * (-a.z / (b.z - a.z));
    }
    return NAN;
}

}  // namespace icetag::test
