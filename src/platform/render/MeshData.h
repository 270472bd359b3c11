#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"

namespace icetag {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// A triangle list in CPU memory, counter-clockwise front faces.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t addVertex(const Vec3& position, const Vec3& normal);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Appends a flat-shaded polygon face (vertices counter-clockwise seen from outside).
    void addFlatFace(const std::vector<Vec3>& corners);
    void append(const MeshData& other);
};

}  // namespace icetag
