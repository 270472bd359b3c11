#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace icetag {

class CollisionMatrix;

// Decides which Bullet objects may touch at all: the layer matrix, and the rules that two
// static or kinematic solids never touch, that a trigger needs a body on one side, and that
// a body never touches its own triggers.
class LayerPairFilter : public btOverlapFilterCallback {
  public:
    explicit LayerPairFilter(const CollisionMatrix& matrix) : matrix_(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;

  private:
    const CollisionMatrix& matrix_;
};

}  // namespace icetag
