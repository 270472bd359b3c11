#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

namespace icetag {

// Breaks its object (the ice box around a frozen character) into a grid of small cubes, flings
// about half of them away and hides the object. The pieces go 2 s later.
class Explode : public Component {
  public:
    // Pieces lie on a layer of their own that does not collide with itself: hundreds of cubes
    // made touching each other would stall the physics for a frame.
    static constexpr int kPieceLayer = 9;
    static constexpr double kPieceSeconds = 2;

    int32_t cubesPerAxis = 8;
    float force = 300;
    float radius = 2;

    void Main();
    // `coordinates` holds the piece's whole-number grid indices.
    void CreateCube(const Vec3& coordinates);
};

}  // namespace icetag
