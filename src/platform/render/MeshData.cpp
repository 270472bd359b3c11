/*
 * Grows an indexed triangle list: vertices go in first, and the index each one returns is used to
 * form triangles.
 */
#include "platform/render/MeshData.h"

namespace icetag {

std::uint32_t MeshData::addVertex(const Vec3& position, const Vec3& normal) {
    vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// Corners go around the outline; both triangles share the a-c diagonal and keep the winding.
void MeshData::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

// The first three corners set the normal. Triangles fan out from the first corner, so the polygon
// should be convex; five corners give three triangles.
void MeshData::addFlatFace(const std::vector<Vec3>& corners) {
    if (corners.size() < 3) return;
    const Vec3 normal = cross(corners[1] - corners[0], corners[2] - corners[0]).normalized();
    const std::uint32_t first = addVertex(corners[0], normal);
    for (std::size_t i = 1; i < corners.size(); ++i) addVertex(corners[i], normal);
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        addTriangle(first, first + i, first + i + 1);
}

void MeshData::append(const MeshData& other) {
    // Taken before the insert: with 24 vertices present, the other mesh's index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

}  // namespace icetag
