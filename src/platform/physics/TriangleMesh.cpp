/*
 * Builds indexed triangle geometry and finds the edges that lie inside flat surfaces. The add
 * functions append their own corners without merging, offsetting new indices by the vertex count
 * read before the insert; addBox goes through addQuad. flatEdges first gathers the triangles at
 * each edge, then compares the normals of those that meet in pairs.
 */
#include "platform/physics/TriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace icetag {

void TriangleMesh::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void TriangleMesh::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // The quad splits along its a-c diagonal, and both triangles keep the winding of a-b-c-d.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void TriangleMesh::addBox(const Vec3& center, const Vec3& size, const Quat& rotation) {
    const Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        return center + rotation * Vec3{sx * h.x, sy * h.y, sz * h.z};
    };
    // Each face listed counter-clockwise seen from outside.
    addQuad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1));      // top
    addQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1));  // bottom
    addQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1));      // +z
    addQuad(corner(1, -1, -1), corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1));  // -z
    addQuad(corner(1, -1, 1), corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1));      // +x
    addQuad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1));  // -x
}

std::vector<uint8_t> TriangleMesh::flatEdges() const {
    // Edges are matched by where their ends are, not by index: quads and boxes repeat their
    // corners.
    using Point = std::tuple<long, long, long>;
    const auto point = [&](uint32_t index) {
        const Vec3& v = vertices[index];
        // Rounding to a ten-thousandth of a unit lets corners with small float differences match:
        // 0.5 and 0.50001 both become 5000.
        const auto q = [](float x) { return std::lround(x * 1e4f); };
        return Point{q(v.x), q(v.y), q(v.z)};
    };
    const auto normal = [&](size_t t) {
        const Vec3& a = vertices[indices[3 * t]];
        return cross(vertices[indices[3 * t + 1]] - a, vertices[indices[3 * t + 2]] - a)
            .normalized();
    };
    std::map<std::pair<Point, Point>, std::vector<std::pair<size_t, int>>> sides;
    for (size_t t = 0; t < triangleCount(); ++t)
        for (int e = 0; e < 3; ++e) {
            Point a = point(indices[3 * t + e]), b = point(indices[3 * t + (e + 1) % 3]);
            // Neighbours with the same winding run along their common edge in opposite directions,
            // so the ends are sorted to give both one key.
            if (b < a) std::swap(a, b);
            sides[{a, b}].emplace_back(t, e);
        }
    std::vector<uint8_t> flat(triangleCount(), 0);
    for (const auto& [edge, users] : sides) {
        // A border edge has one user, and an edge with three or more has no single neighbour; both
        // stay unmarked.
        if (users.size() != 2) continue;
        const auto [t0, e0] = users[0];
        const auto [t1, e1] = users[1];
        // The limit allows a tilt of about 0.8 degrees. Normals follow the winding, so
        // back-to-back triangles give -1 and fail too.
        if (dot(normal(t0), normal(t1)) < 0.9999f) continue;
        // The diagonal of a lone flat quad is edge 2 of its first triangle and edge 0 of its
        // second, so their masks are 4 and 1.
        flat[t0] |= static_cast<uint8_t>(1u << e0);
        flat[t1] |= static_cast<uint8_t>(1u << e1);
    }
    return flat;
}

void TriangleMesh::append(const TriangleMesh& other) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace icetag
