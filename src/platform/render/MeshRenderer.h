#pragma once

#include "platform/core/Component.h"
#include "platform/render/MeshInstance.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// Draws one procedural mesh with the object's world transform while the component is
// enabled and its object active.
class MeshRenderer : public Component {
  public:
    MeshRenderer() { skipFrameCalls(); }
    MeshRenderer(MeshKind kind, Color colour) : mesh(kind) {
        skipFrameCalls();
        material.colour = colour;
    }
    void Update() final {}
    void LateUpdate() final {}

    MeshKind mesh = MeshKind::Cube;
    Material material;
    // A soft dark disc on the ground below the object (characters).
    bool castsBlobShadow = false;
    // Radius of that disc; 0 takes half the object's larger horizontal size.
    float blobShadowRadius = 0;
};

}  // namespace icetag
