#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icetag {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One point of a lathe profile: radius from the Y axis, height, and the outward normal in
// the (radius, height) plane.
struct ProfilePoint {
    float r, y, nr, ny;
};
using ProfileStrip = std::vector<ProfilePoint>;

// Adds a triangle wound so that its face agrees with the averaged vertex normals; pole
// triangles of zero area are dropped.
void addOrientedTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = mesh.vertices[a];
    const auto& vb = mesh.vertices[b];
    const auto& vc = mesh.vertices[c];
    const Vec3 face = cross(vb.position - va.position, vc.position - va.position);
    if (face.sqrLength() < 1e-14f) return;
    const Vec3 expected = va.normal + vb.normal + vc.normal;
    if (dot(face, expected) >= 0) {
        mesh.addTriangle(a, b, c);
    } else {
        mesh.addTriangle(a, c, b);
    }
}

// Surface of revolution around Y. Points within a strip are joined smoothly; separate
// strips make creases (cap edges).
MeshData lathe(const std::vector<ProfileStrip>& strips, int segments) {
    MeshData mesh;
    for (const ProfileStrip& strip : strips) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const ProfilePoint& p : strip) {
            for (int s = 0; s <= segments; ++s) {
                const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const float c = std::cos(angle), sn = std::sin(angle);
                mesh.addVertex({p.r * c, p.y, p.r * sn},
                               Vec3{p.nr * c, p.ny, p.nr * sn}.normalized());
            }
        }
        const auto row = static_cast<std::uint32_t>(segments + 1);
        for (std::uint32_t i = 0; i + 1 < strip.size(); ++i) {
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
                const std::uint32_t a = base + i * row + s, b = a + 1;
                const std::uint32_t c = a + row, d = c + 1;
                addOrientedTriangle(mesh, a, b, d);
                addOrientedTriangle(mesh, a, d, c);
            }
        }
    }
    return mesh;
}

// Profile of a circular arc around (0, centreY) from angle a0 to a1 (radians, 0 = outward).
void appendArc(ProfileStrip& strip, float radius, float centreY, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const float r = std::max(0.0f, radius * std::cos(a));
        strip.push_back({r, centreY + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
}

ProfileStrip disc(float radius, float y, bool facingUp) {
    const float ny = facingUp ? 1.0f : -1.0f;
    return {{0, y, 0, ny}, {radius, y, 0, ny}};
}

}  // namespace

MeshData MeshFactory::build(MeshKind kind, MeshDetail detail) {
    // Segments around, and the steps along each shape's profile, per detail level.
    const auto pick = [detail](int high, int medium, int low, int tiny) {
        switch (detail) {
            case MeshDetail::High:
                return high;
            case MeshDetail::Medium:
                return medium;
            case MeshDetail::Low:
                return low;
            case MeshDetail::Tiny:
                return tiny;
        }
        return high;
    };
    const int around = pick(32, 20, 12, 8);
    switch (kind) {
        case MeshKind::Cube:
            return cube();
        case MeshKind::Sphere:
            return sphere(around, pick(18, 11, 7, 5));
        case MeshKind::Capsule:
            return capsule(around, pick(9, 5, 3, 2));
        case MeshKind::Cylinder:
            return cylinder(around);
        case MeshKind::Cone:
            return cone(around);
        case MeshKind::Ramp:
            return ramp();
        case MeshKind::Plane:
            return plane();
        case MeshKind::Quad:
            return quad();
        case MeshKind::RoundedBody:
            return roundedBody(around, pick(24, 14, 8, 6));
        case MeshKind::RoundedBox:
            return roundedBox(0.12f, pick(6, 3, 1, 1));
        case MeshKind::Torus:
            return torus(around, pick(16, 10, 6, 5));
        case MeshKind::Hemisphere:
            return hemisphere(around, pick(10, 6, 3, 2));
    }
    return cube();
}

MeshData MeshFactory::cube() {
    MeshData mesh;
    const float h = 0.5f;
    mesh.addFlatFace({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});      // +X
    mesh.addFlatFace({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}});  // -X
    mesh.addFlatFace({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});      // +Y
    mesh.addFlatFace({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});  // -Y
    mesh.addFlatFace({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});      // +Z
    mesh.addFlatFace({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});  // -Z
    return mesh;
}

MeshData MeshFactory::sphere(int segments, int rings) {
    ProfileStrip strip;
    appendArc(strip, 0.5f, 0, -kPi / 2, kPi / 2, rings);
    return lathe({strip}, segments);
}

MeshData MeshFactory::capsule(int segments, int capSteps) {
    ProfileStrip strip;
    appendArc(strip, 0.5f, -0.5f, -kPi / 2, 0, capSteps);
    appendArc(strip, 0.5f, 0.5f, 0, kPi / 2, capSteps);
    return lathe({strip}, segments);
}

MeshData MeshFactory::cylinder(int segments) {
    return lathe({disc(0.5f, -0.5f, false),
                  {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}},
                  disc(0.5f, 0.5f, true)},
                 segments);
}

MeshData MeshFactory::cone(int segments) {
    // The side normal leans up by the slope: the side rises 1 over a radius of 0.5.
    const Vec3 n = Vec3{1, 0.5f, 0}.normalized();
    return lathe({disc(0.5f, -0.5f, false), {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}}},
                 segments);
}

MeshData MeshFactory::ramp() {
    MeshData mesh;
    const float h = 0.5f;
    mesh.addFlatFace({{-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}});    // slope
    mesh.addFlatFace({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});  // floor
    mesh.addFlatFace({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});      // back
    mesh.addFlatFace({{h, -h, -h}, {h, h, h}, {h, -h, h}});                  // +X side
    mesh.addFlatFace({{-h, -h, h}, {-h, h, h}, {-h, -h, -h}});               // -X side
    return mesh;
}

MeshData MeshFactory::plane() {
    MeshData mesh;
    const float h = 0.5f;
    mesh.addFlatFace({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}});
    return mesh;
}

MeshData MeshFactory::quad() {
    MeshData mesh;
    const float h = 0.5f;
    mesh.addFlatFace({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}});
    mesh.addFlatFace({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    return mesh;
}

MeshData MeshFactory::roundedBody(int segments, int steps) {
    // A soft bean: a superellipse profile, flatter at the feet than at the head and a little
    // wider at the hips, scaled to fill the unit cube.
    std::vector<std::pair<float, float>> points;  // (radius, height)
    for (int i = 0; i <= steps; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(steps);
        const float c = std::cos(a), s = std::sin(a);
        const float exponent = s < 0 ? 0.5f : 0.68f;
        float r = std::pow(std::max(0.0f, c), exponent);
        const float y = std::copysign(std::pow(std::fabs(s), exponent), s);
        r *= 1.0f + 0.08f * (0.5f - 0.5f * y);
        points.emplace_back(r, y);
    }
    float maxR = 0;
    for (auto& p : points) maxR = std::max(maxR, p.first);
    ProfileStrip strip;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto prev = points[i == 0 ? 0 : i - 1];
        const auto next = points[std::min(points.size() - 1, i + 1)];
        // Outward normal: the profile tangent turned a quarter clockwise.
        float nr = next.second - prev.second, ny = -(next.first - prev.first);
        if (i == 0) nr = 0, ny = -1;
        if (i + 1 == points.size()) nr = 0, ny = 1;
        const float len = std::sqrt(nr * nr + ny * ny);
        strip.push_back(
            {0.5f * points[i].first / maxR, 0.5f * points[i].second, nr / len, ny / len});
    }
    return lathe({strip}, segments);
}

MeshData MeshFactory::roundedBox(float radius, int steps) {
    // Each face is a grid pushed out from an inner box by `radius`, so corners and edges
    // get rounded while the faces stay flat.
    MeshData mesh;
    const float inner = 0.5f - radius;
    const int n = 2 * (steps + 1);  // grid lines per face side
    auto coordinate = [&](int i) {
        // Lines crowd into the rounded border; one pair bounds the flat middle.
        const bool low = i <= steps;
        const float k = static_cast<float>(low ? i : n - 1 - i) / static_cast<float>(steps);
        const float inset = radius * (1 - std::cos(kPi / 2 * k));
        return low ? -0.5f + inset : 0.5f - inset;
    };
    const Vec3 axes[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                             {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                             {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const auto& face : axes) {
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const Vec3 p = face[0] * 0.5f + face[1] * coordinate(i) + face[2] * coordinate(j);
                const Vec3 clamped{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                                   std::clamp(p.z, -inner, inner)};
                Vec3 normal = (p - clamped).normalized();
                if (normal.sqrLength() == 0) normal = face[0];
                mesh.addVertex(clamped + normal * radius, normal);
            }
        }
        for (int i = 0; i + 1 < n; ++i) {
            for (int j = 0; j + 1 < n; ++j) {
                const auto a = base + static_cast<std::uint32_t>(i * n + j);
                const auto b = a + 1, c = a + static_cast<std::uint32_t>(n), d = c + 1;
                addOrientedTriangle(mesh, a, b, d);
                addOrientedTriangle(mesh, a, d, c);
            }
        }
    }
    return mesh;
}

MeshData MeshFactory::torus(int segments, int sides) {
    ProfileStrip strip;
    constexpr float kMajor = 0.35f, kMinor = 0.15f;
    for (int i = 0; i <= sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        strip.push_back(
            {kMajor + kMinor * std::cos(a), kMinor * std::sin(a), std::cos(a), std::sin(a)});
    }
    return lathe({strip}, segments);
}

MeshData MeshFactory::hemisphere(int segments, int steps) {
    ProfileStrip dome;
    appendArc(dome, 0.5f, 0, 0, kPi / 2, steps);
    return lathe({disc(0.5f, 0, false), dome}, segments);
}

}  // namespace icetag
