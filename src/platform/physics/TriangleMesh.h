#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace icetag {

// Plain triangle geometry: arena floors, ramps and walls for mesh colliders and for the
// navigation mesh builder. Triangles wind counter-clockwise seen from their front.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // A quad a-b-c-d in order around its edge.
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    // A closed box, outward-facing, centred at `center` with full extents `size`.
    void addBox(const Vec3& center, const Vec3& size, const Quat& rotation = Quat::identity());
    void append(const TriangleMesh& other);

    // Per triangle, bit e set when its edge from corner e to corner e + 1 is shared with
    // exactly one other triangle lying in the same plane and facing the same way: contact
    // tests may hand what lies over such an edge to the neighbour.
    std::vector<uint8_t> flatEdges() const;
};

}  // namespace icetag
