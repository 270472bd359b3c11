/*
 * Turns a mesh shape value into a fixed name; the returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "platform/render/MeshKind.h"

namespace icetag {

std::string_view meshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cube:
            return "Cube";
        case MeshKind::Sphere:
            return "Sphere";
        case MeshKind::Capsule:
            return "Capsule";
        case MeshKind::Cylinder:
            return "Cylinder";
        case MeshKind::Cone:
            return "Cone";
        case MeshKind::Ramp:
            return "Ramp";
        case MeshKind::Plane:
            return "Plane";
        case MeshKind::Quad:
            return "Quad";
        case MeshKind::RoundedBody:
            return "RoundedBody";
        case MeshKind::RoundedBox:
            return "RoundedBox";
        case MeshKind::Torus:
            return "Torus";
        case MeshKind::Hemisphere:
            return "Hemisphere";
    }
    // Reached for values outside the enumerators, such as a stray cast. Having no default label
    // lets compilers warn about a shape without a case.
    return "Unknown";
}

}  // namespace icetag
