#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

namespace icetag {

// Arbitrary triangle geometry for static arena parts (floors, ramps, walls). Meant for objects
// without a body or with a kinematic one; a moving dynamic body should use convex colliders.
class MeshCollider : public Collider {
  public:
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);

    std::shared_ptr<btCollisionShape> makeShape(const Vec3& scale,
                                                ShapeCache& shapes) const override;

  private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace icetag
