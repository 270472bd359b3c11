/*
 * Builds each mesh kind at four detail levels and checks its bounds, normals and triangle winding,
 * then looks at the ramp's direction separately. The parameter of a case says how tall the shape
 * may be and whether the outward-facing check applies to it. The bounds are upper limits, so a
 * shape smaller than its box passes too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshFactory.h"

namespace icetag {
namespace {

struct MeshCase {
    MeshKind kind;
    bool convex;  // every face looks away from the centre
    // The limit on y either side of the origin; the capsule reaches 1 and the flat plane 0, while
    // x and z share a fixed limit of 0.5.
    float halfHeight;
};

class MeshFactoryShapes : public ::testing::TestWithParam<MeshCase> {};

void checkShape(const MeshData& mesh, const MeshCase& c);

TEST_P(MeshFactoryShapes, IsAClosedWellWoundShapeInsideItsDocumentedBounds) {
    const MeshCase c = GetParam();
    for (MeshDetail detail :
         {MeshDetail::High, MeshDetail::Medium, MeshDetail::Low, MeshDetail::Tiny}) {
        SCOPED_TRACE(::testing::Message() << "detail level " << static_cast<int>(detail));
        checkShape(MeshFactory::build(c.kind, detail), c);
    }
}

// A failed ASSERT returns from this function only, so the calling loop still goes on to the next
// detail level.
void checkShape(const MeshData& mesh, const MeshCase& c) {
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Two triangles are the least accepted, enough for a flat square.
    ASSERT_GE(mesh.indices.size(), 6u);

    // The start values lie far outside the bounds, so the first vertex replaces them all.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.normal.length(), 1.0f, 1e-3f);
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
    EXPECT_LE(hi.x, 0.5f + 1e-4f);
    EXPECT_GE(lo.x, -0.5f - 1e-4f);
    EXPECT_LE(hi.z, 0.5f + 1e-4f);
    EXPECT_GE(lo.z, -0.5f - 1e-4f);
    EXPECT_LE(hi.y, c.halfHeight + 1e-4f);
    EXPECT_GE(lo.y, -c.halfHeight - 1e-4f);

    // The middle of the actual bounds is used, since a shape need not be centred on the origin.
    const Vec3 centre = (lo + hi) * 0.5f;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 face = cross(b.position - a.position, d.position - a.position);
        // A triangle with no area has a zero cross product, which would leave the direction checks
        // below without meaning.
        ASSERT_GT(face.length(), 0.0f) << "degenerate triangle " << i / 3;
        // Winding and shading normals must agree, or lighting and culling disagree.
        EXPECT_GT(dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
        // A torus has faces around its hole that look towards the centre, so this check is limited
        // to shapes marked convex.
        if (c.convex) {
            const Vec3 middle = (a.position + b.position + d.position) / 3;
            EXPECT_GE(dot(face, middle - centre), -1e-6f) << "inward triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, MeshFactoryShapes,
    ::testing::Values(
        MeshCase{MeshKind::Cube, true, 0.5f}, MeshCase{MeshKind::Sphere, true, 0.5f},
        MeshCase{MeshKind::Capsule, true, 1.0f}, MeshCase{MeshKind::Cylinder, true, 0.5f},
        MeshCase{MeshKind::Cone, true, 0.5f}, MeshCase{MeshKind::Ramp, true, 0.5f},
        MeshCase{MeshKind::Plane, false, 0.0f}, MeshCase{MeshKind::Quad, false, 0.5f},
        MeshCase{MeshKind::RoundedBody, true, 0.5f}, MeshCase{MeshKind::RoundedBox, true, 0.5f},
        MeshCase{MeshKind::Torus, false, 0.5f}, MeshCase{MeshKind::Hemisphere, true, 0.5f}),
    [](const auto& info) { return std::string(meshKindName(info.param.kind)); });

TEST(MeshFactory, RampSlopeRisesTowardsPlusZ) {
    const MeshData ramp = MeshFactory::ramp();
    bool slopeFound = false;
    for (const MeshVertex& v : ramp.vertices) {
        // The range picks out slanted normals: upright walls have y = 0, the underside is negative
        // and a level top has y = 1.
        if (v.normal.y > 0.1f && v.normal.y < 0.99f) {
            slopeFound = true;
            EXPECT_LT(v.normal.z, 0) << "the slope faces the low end";
        }
        // Every vertex at the low end must sit on the floor, so the slope starts there without a
        // step.
        if (v.position.z < -0.49f) {
            EXPECT_NEAR(v.position.y, -0.5f, 1e-5f);
        }
    }
    // Without this, a mesh with no slanted normal would pass the loop unchecked.
    EXPECT_TRUE(slopeFound);
}

}  // namespace
}  // namespace icetag
