#pragma once

#include <LinearMath/btScalar.h>
#include <LinearMath/btVector3.h>

#include <array>
#include <map>
#include <memory>

class btCollisionShape;

namespace icetag {

// Shapes shared by every collider of the same size: a shatter's 512 pieces are all one box.
// Bullet shapes are immutable once made, so objects can share them freely. Entries go once
// no object holds their shape.
class ShapeCache {
  public:
    std::shared_ptr<btCollisionShape> box(const btVector3& halfExtents, btScalar margin);
    std::shared_ptr<btCollisionShape> sphere(btScalar radius);
    // The shape of colliders that have none yet (a body without colliders).
    const std::shared_ptr<btCollisionShape>& empty();

    size_t size() const { return shapes_.size(); }

  private:
    enum Kind { kBox, kSphere };
    using Key = std::array<btScalar, 5>;
    template <class Make>
    std::shared_ptr<btCollisionShape> lookup(const Key& key, Make&& make);

    std::map<Key, std::weak_ptr<btCollisionShape>> shapes_;
    size_t pruneAt_ = 64;
    std::shared_ptr<btCollisionShape> empty_;
};

}  // namespace icetag
