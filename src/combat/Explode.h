#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class DebrisBatch;

// Breaks its object (the ice box around a frozen character) into a grid of small cubes, flings
// about half of them away, lets the others above the bottom layer drop, and hides the object.
// The pieces go 2 s later.
//
// A shatter's pieces are one object ("IcePieces"): a DebrisBatch that moves them and a
// MeshBatch that draws them in the box's material. Hundreds of pieces as objects and physics
// bodies of their own stalled the frame when a few boxes broke at once.
class Explode : public Component {
  public:
    // The pieces' layer: the world's static colliders on layers it collides with are their
    // ground and walls.
    static constexpr int kPieceLayer = 9;
    static constexpr double kPieceSeconds = 2;
    static constexpr const char* kPiecesName = "IcePieces";

    int32_t cubesPerAxis = 8;
    float force = 300;
    float radius = 2;

    void Main();
    // `coordinates` holds the piece's whole-number grid indices. Outside Main the piece makes
    // a shatter of its own.
    void CreateCube(const Vec3& coordinates);

  private:
    DebrisBatch& makePieces();

    Ref<DebrisBatch> pieces_;  // the shatter Main is making
};

}  // namespace icetag
