/*
 * Supplies the triangles of solid pieces in two forms: shared unit meshes for colliders, and
 * placed copies merged into one mesh for navigation. Ramps and cylinders are modelled once in a
 * unit cube, then scaled, turned and moved for each piece; boxes are added directly. Walls are
 * also described as blocked volumes.
 */
#include "scenes/ArenaGeometry.h"

#include <cmath>
#include <numbers>

namespace icetag {
namespace {

constexpr int kCylinderSides = 16;

// Corners are listed so that each face's normal points outwards by the right-hand rule; a new face
// must keep that order.
TriangleMesh makeRamp() {
    const Vec3 lowLeft{-0.5f, -0.5f, -0.5f}, lowRight{0.5f, -0.5f, -0.5f};
    const Vec3 topLeft{-0.5f, 0.5f, 0.5f}, topRight{0.5f, 0.5f, 0.5f};
    const Vec3 backLeft{-0.5f, -0.5f, 0.5f}, backRight{0.5f, -0.5f, 0.5f};
    TriangleMesh m;
    m.addQuad(lowLeft, topLeft, topRight, lowRight);    // slope
    m.addQuad(lowLeft, lowRight, backRight, backLeft);  // bottom
    m.addQuad(backLeft, backRight, topRight, topLeft);  // back
    m.addTriangle(backRight, lowRight, topRight);       // +x side
    m.addTriangle(lowLeft, backLeft, topLeft);          // -x side
    return m;
}

TriangleMesh makeCylinder() {
    TriangleMesh m;
    const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    auto rim = [](int i, float y) {
        // Step i = 4 of 16 is a quarter turn and gives x near 0, z = 0.5. Step 16 comes back to
        // step 0 apart from rounding, which closes the side.
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCylinderSides;
        return Vec3{0.5f * std::cos(a), y, 0.5f * std::sin(a)};
    };
    for (int i = 0; i < kCylinderSides; ++i) {
        const Vec3 t0 = rim(i, 0.5f), t1 = rim(i + 1, 0.5f);
        const Vec3 b0 = rim(i, -0.5f), b1 = rim(i + 1, -0.5f);
        // The top and bottom fans run in opposite directions so that one faces up and the other
        // down.
        m.addTriangle(top, t1, t0);
        m.addTriangle(bottom, b0, b1);
        m.addQuad(b0, t0, t1, b1);
    }
    return m;
}

void appendPlaced(TriangleMesh& out, const TriangleMesh& unit, const Vec3& centre, const Vec3& size,
                  float yaw) {
    const Quat turn = Quat::euler(0, yaw, 0);
    TriangleMesh placed;
    placed.indices = unit.indices;
    placed.vertices.reserve(unit.vertices.size());
    // Scales before turning, so the size applies along the piece's own axes. A corner at (0.5,
    // 0.5, 0.5) with size (4, 2, 6) and no yaw lands at centre + (2, 1, 3). The vertex order is
    // kept, which is why the indices can be copied unchanged.
    for (const Vec3& v : unit.vertices) placed.vertices.push_back(centre + turn * scale(v, size));
    out.append(placed);
}

}  // namespace

std::shared_ptr<const TriangleMesh> ArenaGeometry::UnitRamp() {
    // Built on the first call and then shared; the const element type keeps callers from altering
    // it.
    static const std::shared_ptr<const TriangleMesh> ramp =
        std::make_shared<const TriangleMesh>(makeRamp());
    return ramp;
}

std::shared_ptr<const TriangleMesh> ArenaGeometry::UnitCylinder() {
    static const std::shared_ptr<const TriangleMesh> cylinder =
        std::make_shared<const TriangleMesh>(makeCylinder());
    return cylinder;
}

void ArenaGeometry::AppendSolid(TriangleMesh& out, const SolidPiece& piece, const Vec3& offset) {
    const Vec3 centre = offset + piece.at;
    switch (piece.shape) {
        case SolidPiece::Shape::Box:
            out.addBox(centre, piece.size, Quat::euler(0, piece.yaw, 0));
            break;
        case SolidPiece::Shape::Ramp:
            appendPlaced(out, *UnitRamp(), centre, piece.size, piece.yaw);
            break;
        case SolidPiece::Shape::Cylinder:
            appendPlaced(out, *UnitCylinder(), centre, piece.size, piece.yaw);
            break;
    }
}

TriangleMesh ArenaGeometry::NavigationInput(const ArenaContent& arena) {
    TriangleMesh mesh;
    // Walls go in as well as floors, and the origin is added here because the result is in world
    // space.
    for (const SolidPiece& piece : arena.solids) AppendSolid(mesh, piece, arena.origin);
    return mesh;
}

std::vector<NavBlockedVolume> ArenaGeometry::BlockedVolumes(const ArenaContent& arena) {
    std::vector<NavBlockedVolume> out;
    for (const SolidPiece& piece : arena.solids) {
        if (piece.role != SolidPiece::Role::Wall) continue;
        // The footprint of a turned block, as an axis-aligned box around it.
        const float yaw = piece.yaw * std::numbers::pi_v<float> / 180;
        const float c = std::abs(std::cos(yaw)), s = std::abs(std::sin(yaw));
        // A wall 4 by 2 turned by 90 degrees gets halves of 1 in x and 2 in z. At angles between,
        // the box is larger than the wall, so some ground beside its corners is blocked too.
        const Vec3 half{(piece.size.x * c + piece.size.z * s) / 2, piece.size.y / 2,
                        (piece.size.x * s + piece.size.z * c) / 2};
        // Both ends are raised by the same 0.1 below, so the volume keeps the wall's height and
        // reaches past its top.
        const Vec3 centre = arena.origin + piece.at;
        // Starts a little above the block's foot so the floor around it stays ground.
        out.push_back({centre - half + Vec3{0, 0.1f, 0}, centre + half + Vec3{0, 0.1f, 0}});
    }
    return out;
}

}  // namespace icetag
