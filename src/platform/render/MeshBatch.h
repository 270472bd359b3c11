#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshInstance.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// Draws many copies of one mesh in one material, each with a world matrix of its own, while
// the component is enabled and its object active: hundreds of small pieces held by one object
// instead of one object each. The object's own transform does not apply.
class MeshBatch : public Component {
  public:
    MeshBatch() { skipFrameCalls(); }
    void Update() final {}
    void LateUpdate() final {}

    MeshKind mesh = MeshKind::Cube;
    Material material;
    std::vector<Mat4> models;
};

}  // namespace icetag
