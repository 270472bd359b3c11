#pragma once

#include "platform/render/MeshData.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// How finely curved shapes are tessellated: Medium, Low and Tiny are for pieces that cover
// fewer pixels, where the finer outline would not show (Tiny: eyes, gloves and the like far
// off, a few pixels across).
enum class MeshDetail { High, Medium, Low, Tiny };
inline constexpr int kMeshDetailCount = 4;

// Builds the procedural shapes of MeshKind (sizes documented there). Pure CPU work, so it
// is usable and testable without a GL context.
class MeshFactory {
  public:
    static MeshData build(MeshKind kind, MeshDetail detail = MeshDetail::High);

    static MeshData cube();
    static MeshData sphere(int segments = 32, int rings = 18);
    static MeshData capsule(int segments = 32, int capSteps = 9);
    static MeshData cylinder(int segments = 32);
    static MeshData cone(int segments = 32);
    static MeshData ramp();
    static MeshData plane();
    static MeshData quad();
    static MeshData roundedBody(int segments = 32, int steps = 24);
    static MeshData roundedBox(float radius = 0.12f, int steps = 6);
    static MeshData torus(int segments = 32, int sides = 16);
    static MeshData hemisphere(int segments = 32, int steps = 10);
};

}  // namespace icetag
