#pragma once

#include <cstdint>
#include <string_view>

namespace icetag {

// The procedural shapes every scene is built from. Each fits the unit cube centred on the
// origin (so a localScale is its size in world units), except Plane, a 1 x 1 square lying
// in XZ at y = 0, facing +Y. Ramp rises towards +Z: its low edge lies along z = -0.5 on the
// floor, its vertical back face at z = +0.5.
enum class MeshKind : std::uint8_t {
    Cube,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Ramp,
    Plane,
    Quad,  // double-sided 1 x 1 card in XY: confetti and other thin pieces
    RoundedBody,
    RoundedBox,
    Torus,
    Hemisphere,
};

inline constexpr int kMeshKindCount = static_cast<int>(MeshKind::Hemisphere) + 1;

std::string_view meshKindName(MeshKind kind);

}  // namespace icetag
