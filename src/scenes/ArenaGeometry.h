#pragma once

#include <memory>
#include <vector>

#include "content/ArenaContent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/TriangleMesh.h"

namespace icetag {

// The triangles of the arenas' static pieces, for their mesh colliders and navigation meshes.
struct ArenaGeometry {
    // Pieces in their own unit cube, like the renderer's meshes: a ramp rising towards +z, an
    // upright 16-sided cylinder.
    static std::shared_ptr<const TriangleMesh> UnitRamp();
    static std::shared_ptr<const TriangleMesh> UnitCylinder();

    // Appends one piece placed in its arena, shifted by `offset` (the arena's origin).
    static void AppendSolid(TriangleMesh& out, const SolidPiece& piece, const Vec3& offset);
    // Everything a navigation mesh of the arena is built from, in world space.
    static TriangleMesh NavigationInput(const ArenaContent& arena);
    // Wall blocks whose tops must never count as ground.
    static std::vector<NavBlockedVolume> BlockedVolumes(const ArenaContent& arena);
};

}  // namespace icetag
