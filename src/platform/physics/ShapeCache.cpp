/*
 * Hands out one shared Bullet shape per distinct size. box and sphere turn their exact dimensions
 * into a key and give lookup a maker that runs only when no live shape exists for it. The map
 * holds weak pointers, so callers own the shapes and an entry dies with its last holder.
 */
#include "platform/physics/ShapeCache.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace icetag {

template <class Make>
std::shared_ptr<btCollisionShape> ShapeCache::lookup(const Key& key, Make&& make) {
    auto [it, fresh] = shapes_.try_emplace(key);
    if (!fresh)
        if (auto shape = it->second.lock()) return shape;
    std::shared_ptr<btCollisionShape> shape = make();
    it->second = shape;
    // Dead entries are swept only when the map reaches pruneAt_, which then becomes twice the
    // survivors, at least 64: with 100 left, the next sweep waits for 200 entries.
    if (shapes_.size() >= pruneAt_) {
        std::erase_if(shapes_, [](const auto& entry) { return entry.second.expired(); });
        pruneAt_ = std::max<size_t>(64, 2 * shapes_.size());
    }
    return shape;
}

std::shared_ptr<btCollisionShape> ShapeCache::box(const btVector3& halfExtents, btScalar margin) {
    const Key key{kBox, halfExtents.x(), halfExtents.y(), halfExtents.z(), margin};
    return lookup(key, [&] {
        auto shape = std::make_shared<btBoxShape>(halfExtents);
        shape->setMargin(margin);
        return shape;
    });
}

std::shared_ptr<btCollisionShape> ShapeCache::sphere(btScalar radius) {
    const Key key{kSphere, radius, 0, 0, 0};
    return lookup(key, [&] { return std::make_shared<btSphereShape>(radius); });
}

const std::shared_ptr<btCollisionShape>& ShapeCache::empty() {
    if (!empty_) empty_ = std::make_shared<btEmptyShape>();
    return empty_;
}

}  // namespace icetag
